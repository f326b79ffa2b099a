// PictureBox.cpp: the bordered panel.
#include "widgets/PictureBox.h"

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

} // namespace zubi
