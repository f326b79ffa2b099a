// SurfaceView.cpp: painting without smoothing, so that a HiDPI screen scales the pixel art by
// whole pixels.
#include "ui/SurfaceView.h"

#include "ui/Surface.h"
#include "widgets/LogicalPixel.h"
#include "widgets/MouseButtons.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zubi {

SurfaceView::SurfaceView(const Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setFixedSize(surface.Image().size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One widget pixel is one surface pixel: the changed cells are copied alone.
    for (const QRect& changed : event->region()) {
        const QRect area = changed & rect();
        painter.drawImage(area, surface_.Image(), area);
    }
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    const std::optional<MouseButton> button = PressedButton(event->button());
    if (button && onPress) {
        const QPointF p = PressedPixel(*this, *event);
        onPress(*button, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

} // namespace zubi
