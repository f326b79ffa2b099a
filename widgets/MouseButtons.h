// MouseButtons.h: Qt's mouse buttons as the game names them, converted here and nowhere else.
#pragma once

#include "core/Ports.h"

#include <Qt>

#include <optional>

namespace zubi {

// The left, right or middle button; nothing for any other.
inline std::optional<MouseButton> PressedButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The letter grid's rules still take the numbers of the ranking window's MouseDown: 1 left,
// 2 right, 4 middle; nothing for any other button.
inline std::optional<int> ButtonNumber(Qt::MouseButton button)
{
    const std::optional<MouseButton> named = PressedButton(button);
    if (!named)
        return std::nullopt;
    switch (*named) {
    case MouseButton::Left: return 1;
    case MouseButton::Right: return 2;
    case MouseButton::Middle: return 4;
    }
    return std::nullopt;
}

} // namespace zubi
