// LetterGrid.h: Picture2, the letter-grid picture that reports mouse-downs.
#pragma once

#include "assets/AssetPaths.h"
#include "core/Ports.h"

#include <QFrame>
#include <QImage>
#include <functional>
#include <optional>

namespace zubi {

// Draws the grid picture (nothing while it is missing) into its 200 x 120 drawing area,
// each picture pixel a whole number of device pixels at any device scale. Mouse-downs are passed
// on with the button by its name (nothing for one the game has no name for) and the position in
// drawing-area pixels.
class LetterGrid : public QFrame {
public:
    using ClickHandler = std::function<void(std::optional<MouseButton> button, float x, float y)>;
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
