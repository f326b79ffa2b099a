// SpriteSheet.h: the 256 × 128 board sheet of creature poses, bursts and the empty hole.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// Row 0: creature just out, half out, fully out, empty hole; row 1: large, medium and small
// burst, empty hole again. Eight colours, opaque.
QImage DrawSpriteSheet();

} // namespace zubi::assetgen
