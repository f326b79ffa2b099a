// Icon.h: the program icon, the creature's face in red with a black outline.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// size is 32 or 16; transparent around the face.
QImage DrawIcon(int size);

} // namespace zubi::assetgen
