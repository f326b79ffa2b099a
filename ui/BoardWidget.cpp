// BoardWidget.cpp: painting without smoothing, so that a HiDPI screen scales the pixel art by
// whole pixels.
#include "ui/BoardWidget.h"

#include "ui/Surface.h"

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
    // One widget pixel is one surface pixel: the changed part is copied alone.
    const QRect area = event->rect() & rect();
    painter.drawImage(area, surface_.Image(), area);
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: return;
    }
    if (onMouseDown) {
        const QPointF p = event->position();
        onMouseDown(button, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

PictureBox::PictureBox(const Surface& surface, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setContentsMargins(0, 0, 0, 0);
    view_ = new SurfaceView(surface, this);
    view_->move(2, 2);
    setFixedSize(view_->width() + 4, view_->height() + 4);
}

} // namespace zubi
