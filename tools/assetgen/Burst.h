// Burst.h: the bursts of a struck creature, from the big "HIT!" flash down to a last puff.
#pragma once

#include "Canvas.h"

namespace zubi::assetgen {

enum class BurstSize { Large, Medium, Small };

// Draws the burst over the hole already drawn in the 64 × 64 cell at (x, y); nothing lands
// on the hole's front rim or outside the hole's sides.
void DrawBurst(Canvas& canvas, int x, int y, BurstSize size);

} // namespace zubi::assetgen
