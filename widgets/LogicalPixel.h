// LogicalPixel.h: mouse positions as the whole logical pixel under the pointer on scaled screens.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace zubi {

// The logical pixel that holds the device pixel at `logical`, a position in logical pixels as
// Qt reports it (device position / scale): its floor. Every device pixel of a cell thus
// belongs to that cell, where rounding the fractional position would hand its last column to
// the next one. A little slack absorbs the error of Qt's division (11 / 1.1 < 10).
inline double WholeLogicalPixel(double logical)
{
    if (!std::isfinite(logical))
        return logical;
    return std::floor(logical + 1e-6);
}

// A press on `widget` as the whole logical pixel under the pointer. Qt hands a child widget
// its position rounded to whole logical pixels, which at a scale of 2 already moves the last
// device pixel of a cell into the next; the window-relative position keeps the fraction.
inline QPointF PressedPixel(const QWidget& widget, const QMouseEvent& event)
{
    QPointF at = event.position();
    const QPointF fromWindow = event.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
    // An event made for the widget alone carries no window position: keep its own.
    if (std::abs(fromWindow.x() - at.x()) < 1.0 && std::abs(fromWindow.y() - at.y()) < 1.0)
        at = fromWindow;
    return {WholeLogicalPixel(at.x()), WholeLogicalPixel(at.y())};
}

} // namespace zubi
