// LetterGrid.h: Picture2, the letter-grid picture that reports mouse-downs.
#pragma once

#include "assets/AssetPaths.h"

#include <QFrame>
#include <QImage>
#include <functional>

namespace zubi {

// Draws the grid picture (nothing while it is missing) into its 200 x 120 drawing area,
// each picture pixel a whole number of device pixels at any device scale. Mouse-downs are passed on with button 1 left, 2 right, 4 middle (any other
// button keeps Qt's non-1 value) and the position in drawing-area pixels.
class LetterGrid : public QFrame {
public:
    using ClickHandler = std::function<void(int button, float x, float y)>;
    LetterGrid(QWidget* parent, QPoint topLeft, ClickHandler onClick,
               QImage picture = QImage(QString::fromLatin1(assets::Letters)));

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    ClickHandler onClick_;
};

} // namespace zubi
