// Splash.h: the 600 × 460 start-up picture.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// White ground; the year at the top left, the maker's emblem in the middle over a scene of the
// game, the click-to-start prompt at the lower right and the credit along the bottom, all
// within x 20..570, y 21..420. The bottom 20 rows stay white.
QImage DrawSplash();

} // namespace zubi::assetgen
