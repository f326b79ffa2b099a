// HammerCursor.h: the toy-hammer pointer shown over the board.
#pragma once

#include <QCursor>

namespace zubi {

// Hot spot (4, 15), the striking face of the head. On a screen of `devicePixelRatio` device
// pixels per pixel the picture is enlarged as the board's pictures are, pixel for pixel without
// smoothing, and the hot spot moves to the first device pixel that lies in the striking face's
// pixel.
QCursor HammerCursor(double devicePixelRatio = 1.0);

} // namespace zubi
