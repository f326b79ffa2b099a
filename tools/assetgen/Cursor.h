// Cursor.h: the 32 × 32 board cursor, a toy squeaky hammer.
#pragma once

#include <QImage>
#include <QPoint>

namespace zubi::assetgen {

// The pixel the cursor strikes with: the middle of the head's lower-left face.
inline constexpr QPoint CursorHotSpot{4, 15};

// Yellow head with red bands at the upper left, blue handle to the lower right; transparent
// elsewhere.
QImage DrawCursor();

} // namespace zubi::assetgen
