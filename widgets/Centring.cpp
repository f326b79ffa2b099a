// Centring.cpp: the centred position, rounded down as integer halves.
#include "widgets/Centring.h"

#include <QWidget>

namespace zubi {

void CentreIn(QWidget& window, const QRect& area, QSize outer)
{
    window.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

} // namespace zubi
