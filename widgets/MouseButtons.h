// MouseButtons.h: Qt's mouse buttons as the game's handlers number them.
#pragma once

#include <Qt>

#include <optional>

namespace zubi {

// 1 left, 2 right, 4 middle; nothing for any other button.
inline std::optional<int> ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return std::nullopt;
    }
}

} // namespace zubi
