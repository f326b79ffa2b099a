// Zubi.h: the hole and the creature (a Zubi) rising out of it, drawn into one 64 × 64 cell.
#pragma once

#include "Canvas.h"

namespace zubi::assetgen {

enum class ZubiPose { Peeking, Half, Out };

// The hole: a flat green ellipse with a black outline spanning x 4..59, y 45..58 of the cell
// whose top left is (x, y), with the dark opening the creature comes out of.
void DrawHole(Canvas& canvas, int x, int y);

// The creature in the hole at (x, y), which must already be drawn: its body is hidden below
// the opening's front rim, so it reads as coming up out of the ground.
void DrawZubi(Canvas& canvas, int x, int y, ZubiPose pose);

} // namespace zubi::assetgen
