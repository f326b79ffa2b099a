// LetterGridHiDpiTest.cpp: at a device scale of 2 every grid picture pixel becomes a sharp
// 2 x 2 block, never a blend of its neighbours. Runs with QT_SCALE_FACTOR=2.
#include "ranking/window/LetterGrid.h"
#include "widgets/PictureBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

namespace zubi {
namespace {

// Neighbouring pixels differ in every channel, so any smoothing shows.
QImage Stripes()
{
    QImage picture(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 128, 64) : qRgb(0, 0, 255));
    return picture;
}

TEST(LetterGridHiDpi, ScalesThePictureByWholePixels)
{
    const QImage picture = Stripes();
    LetterGrid grid(nullptr, QPoint(0, 0), {}, picture);
    const QImage shown = grid.grab().toImage();
    ASSERT_EQ(shown.devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";

    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            for (int d = 0; d < 4; ++d) {
                const QPoint device(2 * (x + PictureBorder) + d % 2, 2 * (y + PictureBorder) + d / 2);
                wrong += shown.pixel(device) != picture.pixel(x, y);
            }
    EXPECT_EQ(wrong, 0);
}

// The last device pixel of a cell is at x = 19.5 in logical pixels: it picks that cell, never
// the next one, and the last of the grid stays on the grid.
TEST(LetterGridHiDpi, EveryDevicePixelOfACellReportsThatCell)
{
    struct Case {
        QPointF at; // in the drawing area, device pixel / 2
        QPointF reported;
    };
    const Case cases[] = {{{0.0, 0.0}, {0, 0}},       {{19.5, 0.0}, {19, 0}},    {{20.0, 0.0}, {20, 0}},
                          {{0.0, 19.5}, {0, 19}},     {{199.5, 119.5}, {199, 119}}, {{100.25, 60.75}, {100, 60}}};
    QPointF reported;
    LetterGrid grid(nullptr, QPoint(0, 0), [&](std::optional<MouseButton>, float x, float y) { reported = QPointF(x, y); }, Stripes());
    for (const Case& c : cases) {
        // As Qt delivers it: the widget's position rounded to whole pixels, the window's exact.
        const QPointF exact = c.at + QPointF(PictureBorder, PictureBorder);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(exact.toPoint()), exact, grid.mapToGlobal(exact),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        EXPECT_EQ(reported, c.reported) << "at " << c.at.x() << ", " << c.at.y();
    }
}

} // namespace
} // namespace zubi
