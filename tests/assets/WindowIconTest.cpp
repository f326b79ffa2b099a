// WindowIconTest.cpp: the window icon hands the window manager every drawn size at every scale.
#include "assets/AssetPaths.h"
#include "assets/WindowIcon.h"

#include <QImage>

#include <map>

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// What Qt's X11 window puts in the icon property: the pixmap for each available size, at the
// application's scale. The window manager then picks the size its title bar draws.
std::map<int, QImage> IconProperty(const QIcon& icon, qreal scale)
{
    std::map<int, QImage> entries;
    for (const QSize& size : icon.availableSizes()) {
        const QPixmap pixmap = icon.pixmap(size, scale);
        if (!pixmap.isNull())
            entries[pixmap.width()] = Argb(pixmap.toImage());
    }
    return entries;
}

class WindowIconAt : public ::testing::TestWithParam<double> {};

// Under openbox the title bar is unscaled: at scale 2 it still wants the 16-pixel art, which a
// plain icon no longer offered (it shrank the 32 instead).
TEST_P(WindowIconAt, OffersEveryDrawnSizeAsDrawnAndNoOther)
{
    const std::map<int, QImage> entries = IconProperty(assets::WindowIcon(), GetParam());
    std::map<int, QImage> drawn;
    for (const assets::IconArt& art : assets::IconSizes)
        drawn[art.size] = Argb(QImage(QString::fromLatin1(art.path)));
    ASSERT_EQ(entries.size(), drawn.size());
    for (const auto& [size, art] : drawn) {
        ASSERT_TRUE(entries.count(size)) << "no " << size << "-pixel entry";
        EXPECT_EQ(entries.at(size), art) << "the " << size << "-pixel entry is not the drawn art";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowIconAt, ::testing::Values(1.0, 1.5, 2.0), [](const auto& info) {
    return info.param == 1.0 ? std::string("Scale1") : info.param == 1.5 ? std::string("Scale1_5") : std::string("Scale2");
});

// Asked for a size between two, as a caption or a menu may, the icon is the smaller art.
TEST(WindowIcon, BetweenTwoSizesIsTheSmallerArtNotARescaledOne)
{
    const QImage painted = Argb(assets::WindowIcon().pixmap(QSize(20, 20), 1.0).toImage());
    EXPECT_EQ(painted, Argb(QImage(QString::fromLatin1(assets::Icon16))));
}

} // namespace
} // namespace zubi::test
