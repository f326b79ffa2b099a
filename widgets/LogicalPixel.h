// LogicalPixel.h: mouse positions as the whole logical pixel under the pointer on scaled screens.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace zubi {

// The logical pixel that holds the device pixel at `logical`, a position in logical pixels as
// Qt reports it (device position / scale): its floor. Every device pixel of a cell thus
// belongs to that cell, where rounding the fractional position would hand its last column to
// the next one. This is not the rules' rounding: it picks the pixel under the pointer, which at a
// scale of 1 is the position Qt reports; the rules then find a whole number and round nothing
// away. A little slack absorbs the error of Qt's division (11 / 1.1 < 10).
inline double WholeLogicalPixel(double logical)
{
    if (!std::isfinite(logical))
        return logical;
    return std::floor(logical + 1e-6);
}

// The position of a press on `widget` in its logical pixels, fraction kept. Qt hands a child
// widget its position rounded to whole logical pixels, which at a scale of 2 already moves the
// last device pixel of a cell into the next; the position in the native window that took the
// event keeps the fraction. That window is the top level or, once a child has been made native,
// the child: the offset is taken to whichever it is.
inline QPointF ExactPosition(const QWidget& widget, const QMouseEvent& event)
{
    const QPointF at = event.position();
    const QWidget* native = widget.internalWinId() ? &widget : widget.nativeParentWidget();
    if (!native)
        native = widget.window(); // not created yet: the window the event will be made in
    const QPointF fromNative = event.scenePosition() - QPointF(widget.mapTo(native, QPoint(0, 0)));
    // An event made for the widget alone carries no window position: keep its own.
    if (std::abs(fromNative.x() - at.x()) < 1.0 && std::abs(fromNative.y() - at.y()) < 1.0)
        return fromNative;
    return at;
}

// A press on `widget` as the whole logical pixel under the pointer.
inline QPointF PressedPixel(const QWidget& widget, const QMouseEvent& event)
{
    const QPointF at = ExactPosition(widget, event);
    return {WholeLogicalPixel(at.x()), WholeLogicalPixel(at.y())};
}

} // namespace zubi
