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

} // namespace zubi
