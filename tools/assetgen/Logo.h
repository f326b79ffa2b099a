// Logo.h: the maker's 210 × 105 logo for the About window, white on black.
#pragma once

#include <QImage>

namespace zubi::assetgen {

QImage DrawLogo();

} // namespace zubi::assetgen
