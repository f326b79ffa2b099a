// SplashLogoTest.cpp: the splash picture's layout and the About window's logo.
#include "assets/AssetPaths.h"
#include "tests/assets/ImageChecks.h"

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

// Checks the splash picture and the logo by size, colours and where their ink lies. Whatever is
// not white counts as drawn on the splash: one test bounds all of it, and a parameterised one asks
// for some in each named region. Pixels are read from LoadArgb's converted copy, but alpha and
// format from the file as loaded.
constexpr QRgb White = 0xffffffff, Black = 0xff000000;

TEST(Splash, Is600By460InAtMostTwelveColours)
{
    const QImage splash = LoadArgb(assets::Splash);
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(600, 460));
    EXPECT_LE(ColoursIn(splash).size(), 12u);
    // Loaded again without LoadArgb, whose ARGB32 result would always report an alpha channel.
    EXPECT_FALSE(QImage(QString::fromUtf8(assets::Splash)).hasAlphaChannel());
}

// The window shows only the top 440 rows, so all drawing keeps within x 20..570, y 21..420.
TEST(Splash, DrawsOnlyInsideItsFrameOnWhite)
{
    const QImage splash = LoadArgb(assets::Splash);
    ASSERT_FALSE(splash.isNull());
    const QRect drawn = BoundsOf(splash, splash.rect(), IsNot(White));
    // Both corners are inclusive. A blank splash fails too, since its bounds are null and
    // contains() refuses a null rectangle.
    EXPECT_TRUE(QRect(QPoint(20, 21), QPoint(570, 420)).contains(drawn))
        << drawn.left() << ", " << drawn.top() << " .. " << drawn.right() << ", " << drawn.bottom();
    EXPECT_EQ(ColoursIn(splash, QRect(0, 440, 600, 20)), std::set<QRgb>{White});
    EXPECT_GT(CountOf(splash, splash.rect(), Is(White)), 600 * 460 / 2) << "the ground is white";
}

// Year at the top left, emblem in the middle, prompt at the lower right, credit at the bottom.
struct Region {
    // Also becomes the test's name, so it must be unique and hold only letters and digits.
    const char* what;
    // Left, top, width, height: Credit's 395 and 26 cover rows 395 to 420, ending on the frame's
    // last row.
    QRect area;
};

class SplashRegion : public ::testing::TestWithParam<Region> {};

TEST_P(SplashRegion, HasSomethingDrawn)
{
    const QImage splash = LoadArgb(assets::Splash);
    ASSERT_FALSE(splash.isNull());
    EXPECT_GT(CountOf(splash, GetParam().area, IsNot(White)), 100) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashRegion,
                         ::testing::Values(Region{"Year", QRect(20, 21, 150, 60)},
                                           Region{"Emblem", QRect(200, 100, 200, 150)},
                                           Region{"Prompt", QRect(380, 310, 190, 80)},
                                           Region{"Credit", QRect(150, 395, 300, 26)}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Logo, Is210By105WhiteOnBlackInFullColour)
{
    const QImage file(QString::fromUtf8(assets::Logo));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(file.size(), QSize(210, 105));
    EXPECT_FALSE(file.hasAlphaChannel());
    EXPECT_FALSE(file.format() == QImage::Format_Indexed8) << "the logo is a 24-bit picture";
    const QImage logo = LoadArgb(assets::Logo);
    // Set equality allows no greys, so smoothed letter edges would fail.
    EXPECT_EQ(ColoursIn(logo), (std::set<QRgb>{White, Black}));
    const int white = CountOf(logo, logo.rect(), Is(White));
    EXPECT_GT(white, 1000) << "the name must be legible";
    // The limit is 11025 of 22050 pixels.
    EXPECT_LT(white, 210 * 105 / 2) << "white on black, not black on white";
}

} // namespace
} // namespace zubi::test
