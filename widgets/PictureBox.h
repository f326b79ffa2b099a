// PictureBox.h: a bordered panel whose children are placed in its drawing area.
#pragma once

#include <QColor>
#include <QFrame>
#include <QRect>

namespace zubi {

inline constexpr int PictureBorder = 2;

// A sunken 2-pixel border around a drawing area filled with the background colour.
class PictureBox : public QFrame {
public:
    // area: the widget that is the drawing area, taken over and placed inside the border;
    // without one the panel makes a plain one for its children.
    PictureBox(QWidget* parent, const char* name, QRect outer, QColor background, QWidget* area = nullptr);
    // The area inside the border: child positions are relative to it.
    QWidget* Area() const { return area_; }

private:
    QWidget* area_;
};

} // namespace zubi
