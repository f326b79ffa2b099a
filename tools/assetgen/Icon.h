// Icon.h: the program icon, the creature's face in red with a black outline.
#pragma once

#include <QImage>

namespace zubi::assetgen {

// size is 16, 24, 32, 48 or 64: the sizes a title bar asks for at scales 1, 1.5 and 2;
// transparent around the face.
QImage DrawIcon(int size);

} // namespace zubi::assetgen
