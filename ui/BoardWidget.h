// BoardWidget.h: the visible board on screen: a framed 256 x 256 drawing area that shows its
// surface pixel for pixel and reports mouse presses in board pixels.
#pragma once

#include <QFrame>

#include <functional>

namespace zubi {

class Surface;

// The drawing area inside a picture box's 2-pixel border.
class SurfaceView final : public QWidget {
public:
    SurfaceView(const Surface& surface, QWidget* parent);
    // button: 1 left, 2 right, 4 middle; x and y in pixels of the drawing area.
    std::function<void(int button, float x, float y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Surface& surface_;
};

// A picture box: a sunken 2-pixel border around a SurfaceView.
class PictureBox final : public QFrame {
public:
    PictureBox(const Surface& surface, QWidget* parent);
    SurfaceView* View() const { return view_; }

private:
    SurfaceView* view_;
};

} // namespace zubi
