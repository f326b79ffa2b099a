// LetterGrid.h: the 200 × 120 name-entry grid of 10 × 6 characters.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// Orange glyphs on black in 20 × 20 cells, split by blue lines on the first pixel column and
// row of every cell but the leftmost and topmost.
QImage DrawLetterGrid();

} // namespace zubi::assetgen
