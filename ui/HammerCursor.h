// HammerCursor.h: the toy-hammer pointer shown over the board.
#pragma once

#include <QCursor>

namespace zubi {

// Hot spot (4, 15), the striking face of the head.
QCursor HammerCursor();

} // namespace zubi
