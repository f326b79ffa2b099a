// PictureBox.cpp: the bordered panel, and presses on its border that belong to its area.
#include "widgets/PictureBox.h"

#include "widgets/LogicalPixel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

namespace zubi {

PictureBox::PictureBox(QWidget* parent, const char* name, QRect outer, QColor background, QWidget* area)
    : QFrame(parent), area_(area ? area : new QWidget)
{
    area_->setParent(this);
    setObjectName(QString::fromLatin1(name));
    setGeometry(outer);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBorder);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    area_->setGeometry(contentsRect());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF inArea = ExactPosition(*this, *event) - QPointF(area_->pos());
    const bool onArea =
        inArea.x() >= 0 && inArea.x() < area_->width() && inArea.y() >= 0 && inArea.y() < area_->height();
    if (passingOn_ || !onArea) {
        QFrame::mousePressEvent(event);
        return;
    }
    QMouseEvent passed(event->type(), inArea, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    passingOn_ = true;
    QApplication::sendEvent(area_, &passed);
    passingOn_ = false;
    // Delivered, also to the area's parents if it ignored the press: not once more from here.
    event->accept();
}

} // namespace zubi
