// SpriteSheetTest.cpp: the board sheet's cells, colours and hole, as the board draws them.
#include "assets/AssetPaths.h"
#include "tests/assets/ImageChecks.h"

#include <gtest/gtest.h>

#include <vector>

namespace zubi::test {
namespace {

constexpr QRgb Teal = 0xff008080, Green = 0xff00ff00, Brown = 0xff804000, Black = 0xff000000,
               Red = 0xffff0000, DarkRed = 0xff800000, White = 0xffffffff, Yellow = 0xffffff00;

QImage Sheet() { return LoadArgb(assets::SpriteSheet); }
QRect Cell(int left, int top) { return QRect(left, top, 64, 64); }

// The cells as the frame table and the empty tile address them.
struct CellCase {
    const char* name;
    int left, top;
};
const CellCase Cells[] = {
    {"JustOut", 0, 0},     {"HalfOut", 64, 0},      {"FullyOut", 128, 0},   {"Empty", 192, 0},
    {"LargeBurst", 0, 64}, {"MediumBurst", 64, 64}, {"SmallBurst", 128, 64}, {"EmptyAgain", 192, 64},
};

TEST(SpriteSheet, IsTwoRowsOfFourCells)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.size(), QSize(256, 128));
}

// The board copies cells opaque and unblended: the sheet holds exactly the eight colours.
TEST(SpriteSheet, UsesExactlyTheEightBoardColours)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(ColoursIn(sheet), (std::set<QRgb>{Teal, Green, Brown, Black, Red, DarkRed, White, Yellow}));
}

// The tile that erases holes and the spare tile below it are the same picture.
TEST(SpriteSheet, BothEmptyHolesAreIdentical)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.copy(Cell(192, 0)), sheet.copy(Cell(192, 64)));
}

// The empty hole is all there is in its cell: outline x 4..59, y 45..58, teal around it.
TEST(SpriteSheet, EmptyHoleOutlineSpansItsEllipse)
{
    const QImage empty = Sheet().copy(Cell(192, 0));
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(BoundsOf(empty, empty.rect(), Is(Black)), QRect(QPoint(4, 45), QPoint(59, 58)));
    EXPECT_EQ(BoundsOf(empty, empty.rect(), IsNot(Teal)), QRect(QPoint(4, 45), QPoint(59, 58)));
    const QRect green = BoundsOf(empty, empty.rect(), Is(Green));
    EXPECT_EQ(green.left(), 5);
    EXPECT_EQ(green.right(), 58);
    for (QRgb creature : {Red, DarkRed, Yellow, White})
        EXPECT_EQ(CountOf(empty, empty.rect(), Is(creature)), 0) << std::hex << creature;
}

class EveryCell : public ::testing::TestWithParam<CellCase> {};

// Whatever a cell shows, the hole's front rim and sides are untouched, so a cell never
// shows more or less of the hole than its neighbours on the board.
TEST_P(EveryCell, KeepsTheHolesFrontRimAndSides)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    const QImage cell = sheet.copy(Cell(GetParam().left, GetParam().top));
    const QImage empty = sheet.copy(Cell(192, 0));
    for (int y = 56; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(cell.pixel(x, y), empty.pixel(x, y)) << "at " << x << ", " << y;
    for (int y = 45; y < 64; ++y)
        for (int x : {0, 1, 2, 3, 60, 61, 62, 63})
            ASSERT_EQ(cell.pixel(x, y), Teal) << "at " << x << ", " << y;
    EXPECT_EQ(BoundsOf(cell, QRect(0, 45, 64, 19), Is(Black)).left(), 4);
    EXPECT_EQ(BoundsOf(cell, QRect(0, 45, 64, 19), Is(Black)).right(), 59);
    EXPECT_EQ(BoundsOf(cell, QRect(0, 45, 64, 19), Is(Black)).bottom(), 58);
}

INSTANTIATE_TEST_SUITE_P(SpriteSheet, EveryCell, ::testing::ValuesIn(Cells),
                         [](const auto& info) { return std::string(info.param.name); });

int TopOfRed(const QImage& sheet, int left)
{
    return BoundsOf(sheet, Cell(left, 0), Is(Red)).top();
}

// The three poses rise: each shows the red creature higher than the one before.
TEST(SpriteSheet, CreatureRisesFromCellToCell)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    const int justOut = TopOfRed(sheet, 0), half = TopOfRed(sheet, 64), full = TopOfRed(sheet, 128);
    EXPECT_LT(full, half);
    EXPECT_LT(half, justOut);
    EXPECT_LT(justOut, 45) << "the creature must show above the hole's back rim";
}

// The creature comes out of the hole: in every pose something of it is inside the opening.
TEST(SpriteSheet, CreatureStandsInTheHole)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    for (int left : {0, 64, 128})
        EXPECT_GT(CountOf(sheet, QRect(left + 20, 48, 24, 6), Is(Red)), 20) << "cell at " << left;
}

// The struck frames shrink: less burst in each, and only the first carries white lettering.
TEST(SpriteSheet, BurstsShrinkAndTheFirstIsLettered)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    const auto fire = [](QRgb c) { return c == Red || c == Yellow; };
    std::vector<int> sizes;
    for (int left : {0, 64, 128})
        sizes.push_back(CountOf(sheet, Cell(left, 64), fire));
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
    EXPECT_GT(sizes[2], 0);
    EXPECT_GT(CountOf(sheet, Cell(0, 64), Is(White)), 60);
    EXPECT_GT(CountOf(sheet, Cell(0, 64), Is(Red)), 300);
    EXPECT_GT(CountOf(sheet, Cell(0, 64), Is(Yellow)), 300);
}

} // namespace
} // namespace zubi::test
