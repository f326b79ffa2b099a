// PictureBox.h: a bordered panel whose children are placed in its drawing area.
#pragma once

#include <QColor>
#include <QFrame>
#include <QRect>

namespace zubi {

inline constexpr int PictureBorder = 2;

// A sunken 2-pixel border around a drawing area filled with the background colour.
// A press that Qt hands to the border although the device pixel under it belongs to the drawing
// area (Qt picks the widget at the rounded position: at a scale of 2 the area's last device
// column rounds to the border) is passed on to the area.
class PictureBox : public QFrame {
public:
    // area: the widget that is the drawing area, taken over and placed inside the border;
    // without one the panel makes a plain one for its children.
    PictureBox(QWidget* parent, const char* name, QRect outer, QColor background, QWidget* area = nullptr);
    // The area inside the border: child positions are relative to it.
    QWidget* Area() const { return area_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* area_;
    bool passingOn_ = false; // an area that ignores the press hands it back to us
};

} // namespace zubi
