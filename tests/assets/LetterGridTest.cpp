// LetterGridTest.cpp: the name-entry grid's lines and cells, which clicks are mapped onto.
#include "assets/AssetPaths.h"
#include "tests/assets/ImageChecks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zubi::test {
namespace {

constexpr QRgb Blue = 0xff0000ff, Orange = 0xffff8040, Black = 0xff000000;
constexpr char Characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/abcdefghijklmnopqrstuvwxyz<>!?";

QImage Grid() { return LoadArgb(assets::Letters); }

// The part of a cell inside its lines: the first column and row hold the lines, except in
// the leftmost column and top row, which have none.
QRect Inside(int index)
{
    const int col = index % 10, row = index / 10;
    const int left = col * 20 + (col > 0 ? 1 : 0), top = row * 20 + (row > 0 ? 1 : 0);
    return QRect(QPoint(left, top), QPoint(col * 20 + 19, row * 20 + 19));
}

TEST(LetterGrid, IsTenByTwentyBySixByTwenty)
{
    const QImage grid = Grid();
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(grid.size(), QSize(200, 120));
}

// A click at x = 20 belongs to the second column: the line is that cell's first pixel.
TEST(LetterGrid, BlueLinesLieExactlyOnTheCellBoundaries)
{
    const QImage grid = Grid();
    ASSERT_FALSE(grid.isNull());
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool onLine = (x % 20 == 0 && x > 0) || (y % 20 == 0 && y > 0);
            ASSERT_EQ(grid.pixel(x, y) == Blue, onLine) << "at " << x << ", " << y;
        }
}

class EveryLetterCell : public ::testing::TestWithParam<int> {};

TEST_P(EveryLetterCell, ShowsAnOrangeGlyphOnBlackClearOfTheLines)
{
    const QImage grid = Grid();
    ASSERT_FALSE(grid.isNull());
    const QRect inside = Inside(GetParam());
    EXPECT_TRUE(ColoursIn(grid, inside) == (std::set<QRgb>{Orange, Black}))
        << "cell '" << Characters[GetParam()] << "' holds other colours or lacks ink";
    EXPECT_GE(CountOf(grid, inside, Is(Orange)), 8) << "cell '" << Characters[GetParam()] << "'";
    // A black margin all round, so no glyph runs into a line or its neighbour.
    const QRect ink = BoundsOf(grid, inside, Is(Orange));
    EXPECT_TRUE(inside.adjusted(1, 1, -1, -1).contains(ink)) << "cell '" << Characters[GetParam()] << "'";
}

// Each cell is named for its character: the letter itself, or the sign's name.
std::string CellName(char c)
{
    static const std::pair<char, const char*> signs[] = {{'+', "Plus"}, {'-', "Minus"}, {'*', "Star"},
                                                          {'/', "Slash"}, {'<', "Less"}, {'>', "Greater"},
                                                          {'!', "Exclamation"}, {'?', "Question"}};
    for (const auto& [sign, name] : signs)
        if (c == sign)
            return name;
    return std::string(1, c);
}

INSTANTIATE_TEST_SUITE_P(LetterGrid, EveryLetterCell, ::testing::Range(0, 60),
                         [](const auto& info) { return CellName(Characters[info.param]); });

// Each glyph as a 19 × 19 picture aligned on the pixel right of and below the lines.
QImage Glyph(const QImage& grid, int index)
{
    const int col = index % 10, row = index / 10;
    QImage glyph(19, 19, QImage::Format_ARGB32);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            glyph.setPixel(x, y, grid.pixel(col * 20 + 1 + x, row * 20 + 1 + y));
    return glyph;
}

// A player picks characters by sight: no two cells may look the same (I and l, O and o).
TEST(LetterGrid, NoTwoCellsLookAlike)
{
    const QImage grid = Grid();
    ASSERT_FALSE(grid.isNull());
    for (int a = 0; a < 60; ++a)
        for (int b = a + 1; b < 60; ++b)
            EXPECT_NE(Glyph(grid, a), Glyph(grid, b)) << Characters[a] << " and " << Characters[b];
}

} // namespace
} // namespace zubi::test
