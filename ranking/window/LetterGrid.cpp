// LetterGrid.cpp: painting the grid picture unsmoothed and passing clicks on.
#include "ranking/window/LetterGrid.h"

#include "widgets/LogicalPixel.h"
#include "widgets/MouseButtons.h"
#include "widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace zubi {

LetterGrid::LetterGrid(QWidget* parent, QPoint topLeft, ClickHandler onClick, QImage picture)
    : QFrame(parent), picture_(std::move(picture)), onClick_(std::move(onClick))
{
    setObjectName(QStringLiteral("Picture2"));
    // The border is added on both sides so that contentsRect(), which painting and clicks both
    // measure from, stays 200 x 120.
    setGeometry(QRect(topLeft, QSize(200 + 2 * PictureBorder, 120 + 2 * PictureBorder)));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBorder);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
}

void LetterGrid::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // A missing picture leaves the framed black area, and clicks on it are still reported.
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // At a device scale of 2 each picture pixel becomes a sharp 2 x 2 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The whole picture is stretched over the area, whatever its own size.
    painter.drawImage(QRectF(contentsRect().topLeft(), QSizeF(200, 120)), picture_,
                      QRectF(0, 0, picture_.width(), picture_.height()));
}

void LetterGrid::mousePressEvent(QMouseEvent* event)
{
    const std::optional<MouseButton> button = PressedButton(event->button());
    // Counted from inside the frame: the first pixel past the border is (0, 0), and a press on the
    // left or top border gives a negative coordinate, which is passed on too.
    const QPointF at = PressedPixel(*this, *event) - QPointF(contentsRect().topLeft());
    if (onClick_)
        onClick_(button, static_cast<float>(at.x()), static_cast<float>(at.y()));
    // Accepting keeps the press from travelling on to the parent widget.
    event->accept();
}

} // namespace zubi
