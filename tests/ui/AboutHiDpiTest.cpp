// AboutHiDpiTest.cpp: on a scaled screen the About window's icon and logo are the pictures
// enlarged by whole device pixels, never smoothed. Runs with QT_SCALE_FACTOR 2 and 1.5.
#include "assets/AssetPaths.h"
#include "ui/AboutWindow.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace zubi {
namespace {

QSet<QRgb> Colours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

struct PictureCase {
    const char* name;
    const char* file;
    QRect logical; // where the window shows the picture's top left part
};

TEST(AboutHiDpi, TheIconAndTheLogoAreEnlargedWithoutSmoothing)
{
    AboutWindow about(nullptr);
    const double scale = about.devicePixelRatioF();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR=2 or 1.5";
    const QImage window = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(window.width(), std::lround(230 * scale));

    const PictureCase cases[] = {
        {"Image1", assets::Icon32, QRect(24, 8, 32, 32)},
        // The logo's drawing area inside the 2-pixel border shows its top left 209 x 101.
        {"Picture1", assets::Logo, QRect(10, 66, 209, 101)},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture as the window shows it: over the window's colour where it is transparent.
        QImage picture(c.logical.size(), QImage::Format_RGB32);
        picture.fill(about.palette().color(QPalette::Window));
        QPainter(&picture).drawImage(0, 0, QImage(QString::fromLatin1(c.file)));
        const QRect device(std::lround(c.logical.x() * scale), std::lround(c.logical.y() * scale),
                           std::lround(c.logical.width() * scale), std::lround(c.logical.height() * scale));
        const QImage shown = window.copy(device);
        const QSet<QRgb> extra = Colours(shown) - Colours(picture);
        EXPECT_TRUE(extra.isEmpty()) << extra.size() << " colours that the picture does not have";
        if (scale == 2.0) {
            EXPECT_EQ(shown, picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                << "each picture pixel is a 2 x 2 block";
        }
    }
}

} // namespace
} // namespace zubi
