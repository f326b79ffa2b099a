// Cursor.h: the 32 × 32 board cursor, a toy squeaky hammer.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// The hot spot of the sprite layout is the middle of the head's lower-left face. Yellow head with red bands at the upper left, blue handle to the lower right; transparent
// elsewhere.
QImage DrawCursor();

} // namespace zubi::assetgen
