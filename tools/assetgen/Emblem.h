// Emblem.h: the maker's "MIRBO" lettering, shared by the About logo and the splash.
#pragma once

#include "Canvas.h"

namespace zubi::assetgen {

// Width and height of the lettering drawn with each of its units sx × sy pixels.
int EmblemWidth(int sx);
int EmblemHeight(int sy);

// The lettering with its top left at (x, y) on a width × height area: bold letters with
// chamfered corners, their lower part cut by speed lines that widen towards the base.
Mask EmblemMask(int width, int height, int x, int y, int sx, int sy);

} // namespace zubi::assetgen
