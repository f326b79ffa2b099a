// Centring.h: placing a window in the middle of a screen.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zubi {

// Moves window so that a frame of size outer is centred in area (a screen's geometry).
// Callers differ in what they count as the outer size, so they pass it.
void CentreIn(QWidget& window, const QRect& area, QSize outer);

} // namespace zubi
