// CursorIconTest.cpp: the hammer cursor and the program icons.
#include "assets/AssetPaths.h"
#include "core/SpriteLayout.h"
#include "tests/assets/ImageChecks.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

// Checks the cursor and the two program icons pixel by pixel, after LoadArgb has brought them to
// 32-bit ARGB. The small colour tests at the top sort pixels by alpha and hue; they are handed to
// CountOf and Centre, so shapes are judged by how many pixels pass and where they lie. The cursor
// has tests of its own, while one parameterised test runs for each icon size.
bool Opaque(QRgb c) { return qAlpha(c) == 255; }
bool Clear(QRgb c) { return qAlpha(c) == 0; }
// Red below 128 here and above 160 in Warm keeps the two apart: no pixel passes both.
bool Bluish(QRgb c) { return Opaque(c) && qBlue(c) > 160 && qRed(c) < 128; }
bool Warm(QRgb c) { return Opaque(c) && qRed(c) > 160 && qBlue(c) < 200; }

// The mean position of the pixels that pass, or (-1, -1), a point outside any picture, when none
// does.
QPointF Centre(const QImage& image, bool (*test)(QRgb))
{
    double x = 0, y = 0;
    int n = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            if (test(image.pixel(i, j))) {
                x += i;
                y += j;
                ++n;
            }
    return n ? QPointF(x / n, y / n) : QPointF(-1, -1);
}

TEST(Cursor, Is32By32WithTransparencyAndAtMostSixteenColours)
{
    const QImage cursor = LoadArgb(assets::Cursor);
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.size(), QSize(32, 32));
    const QRect all = cursor.rect();
    // Whole-number division: 1024 / 3 is 341, so at least 342 pixels must be clear.
    EXPECT_GT(CountOf(cursor, all, Clear), 32 * 32 / 3) << "the hammer should stand free";
    EXPECT_EQ(CountOf(cursor, all, [](QRgb c) { return !Opaque(c) && !Clear(c); }), 0)
        << "a cursor mask is all or nothing";
    EXPECT_LE(ColoursIn(cursor).size(), 16u);
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_TRUE(Clear(cursor.pixel(corner))) << corner.x() << ", " << corner.y();
}

// The pointer clicks at (4, 15): that pixel must be the head's striking face, not thin air
// or the handle.
TEST(Cursor, HotSpotIsOnTheHeadsFace)
{
    const QImage cursor = LoadArgb(assets::Cursor);
    ASSERT_FALSE(cursor.isNull());
    // Read through the shared constant, so moving the hot spot moves this check with it.
    const QRgb hot = cursor.pixel(CursorHotSpot.X, CursorHotSpot.Y);
    EXPECT_TRUE(Warm(hot)) << std::hex << hot;
    EXPECT_TRUE(Clear(cursor.pixel(0, CursorHotSpot.Y + 8)));
}

// Head at the upper left, handle running to the lower right.
TEST(Cursor, HeadIsUpperLeftOfTheBlueHandle)
{
    const QImage cursor = LoadArgb(assets::Cursor);
    ASSERT_FALSE(cursor.isNull());
    const QPointF head = Centre(cursor, Warm), handle = Centre(cursor, Bluish);
    ASSERT_GE(handle.x(), 0) << "no blue handle";
    EXPECT_LT(head.x(), 16);
    EXPECT_LT(head.y(), 16);
    EXPECT_GT(handle.x(), head.x() + 6);
    EXPECT_GT(handle.y(), head.y() + 6);
    // Pure red also passes Warm, so this count shows that a head was there to be measured; the
    // upper limits above would accept (-1, -1).
    EXPECT_GT(CountOf(cursor, QRect(0, 0, 16, 16), Is(0xffff0000)), 10) << "no red bands on the head";
}

struct IconCase {
    const char* path;
    int size;
};

class Icon : public ::testing::TestWithParam<IconCase> {};

// The creature in red with a black outline, transparent around it.
TEST_P(Icon, IsARedCreatureOutlinedInBlack)
{
    const QImage icon = LoadArgb(GetParam().path);
    ASSERT_FALSE(icon.isNull());
    const int s = GetParam().size;
    EXPECT_EQ(icon.size(), QSize(s, s));
    EXPECT_LE(ColoursIn(icon).size(), 16u);
    const QRect all = icon.rect();
    const int opaque = CountOf(icon, all, Opaque);
    EXPECT_GT(CountOf(icon, all, Clear), 0);
    EXPECT_GT(CountOf(icon, all, Is(0xffff0000)), opaque / 3) << "red should dominate";
    // Grows with the side, not the area: more than 64 black pixels at size 32, more than 32 at
    // size 16.
    EXPECT_GT(CountOf(icon, all, Is(0xff000000)), s * 2) << "too little outline";
    // Every opaque pixel on the edge of the drawing is outline.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const QRgb c = icon.pixel(x, y);
            if (!Opaque(c))
                continue;
            // The border comparisons must come first: they end the test before a neighbour outside
            // the picture is read. Only the four side neighbours count, so a pixel that touches
            // clear ground at a corner alone is not edge.
            const bool edge = x == 0 || y == 0 || x == s - 1 || y == s - 1 || Clear(icon.pixel(x - 1, y)) ||
                              Clear(icon.pixel(x + 1, y)) || Clear(icon.pixel(x, y - 1)) ||
                              Clear(icon.pixel(x, y + 1));
            if (edge) {
                ASSERT_EQ(c, 0xff000000u) << "at " << x << ", " << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Icons, Icon,
                         ::testing::Values(IconCase{assets::Icon16, 16}, IconCase{assets::Icon24, 24},
                                           IconCase{assets::Icon32, 32}, IconCase{assets::Icon48, 48},
                                           IconCase{assets::Icon64, 64}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.size); });

// A title bar asks for 16 pixels at scale 1, 24 at 1.5 and 32 at 2, and some for twice that: the
// window icon has art of each, so that none of them is another size rescaled (and blurred).
TEST(IconSizes, EverySizeATitleBarAsksForIsThereAndIsThatSize)
{
    std::vector<int> sizes;
    for (const assets::IconArt& art : assets::IconSizes) {
        EXPECT_EQ(LoadArgb(art.path).size(), QSize(art.size, art.size)) << art.path;
        sizes.push_back(art.size);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64}));
}

// 48 and 64 are the 24 and 32 art with each pixel a solid two by two square: crisp, not a
// smoothed enlargement.
TEST(IconSizes, TheLargeOnesAreTheSmallerArtWithEachPixelDoubled)
{
    for (const auto& [large, small] : {std::pair{assets::Icon48, assets::Icon24}, std::pair{assets::Icon64, assets::Icon32}}) {
        const QImage big = LoadArgb(large), art = LoadArgb(small);
        ASSERT_EQ(big.size(), art.size() * 2) << large;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                ASSERT_EQ(big.pixel(x, y), art.pixel(x / 2, y / 2)) << large << " at " << x << ", " << y;
    }
}

} // namespace
} // namespace zubi::test
