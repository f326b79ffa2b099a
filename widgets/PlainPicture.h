// PlainPicture.h: a picture shown pixel for pixel from the widget's top left, never smoothed.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace zubi {

// On a scaled screen each picture pixel becomes a block of whole device pixels, as on the board;
// a label would smooth the picture instead.
class PlainPicture final : public QWidget {
public:
    PlainPicture(QPixmap picture, QWidget* parent = nullptr);
    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace zubi
