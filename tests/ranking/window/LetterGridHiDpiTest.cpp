// LetterGridHiDpiTest.cpp: at a device scale of 2 every grid picture pixel becomes a sharp
// 2 x 2 block, never a blend of its neighbours. Runs with QT_SCALE_FACTOR=2.
#include "ranking/window/LetterGrid.h"
#include "widgets/PictureBox.h"

#include <QImage>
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

} // namespace
} // namespace zubi
