// SurfaceView.h: the visible board on screen: the 256 x 256 drawing area that shows its
// surface pixel for pixel and reports mouse presses in board pixels.
#pragma once

#include "core/Ports.h"

#include <QWidget>

#include <functional>

namespace zubi {

class Surface;

// The drawing area inside the board's picture box.
class SurfaceView final : public QWidget {
public:
    SurfaceView(const Surface& surface, QWidget* parent);
    // A press of a button the game names, at x and y in pixels of the drawing area.
    std::function<void(MouseButton button, float x, float y)> onPress;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Surface& surface_;
};

} // namespace zubi
