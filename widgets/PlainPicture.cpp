// PlainPicture.cpp: painting the picture unscaled in logical pixels and unsmoothed.
#include "widgets/PlainPicture.h"

#include <QPainter>

namespace zubi {

PlainPicture::PlainPicture(QPixmap picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {}

void PlainPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(QPoint(0, 0), picture_.deviceIndependentSize().toSize()), picture_);
}

} // namespace zubi
