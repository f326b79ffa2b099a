// NameEntryTest.cpp: the letter table, clicks on the grid and the eight-character limit.
#include "ranking/EntryState.h"
#include "ranking/Letters.h"
#include "ranking/NameEntry.h"
#include "tests/CaseName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zubi {
namespace {

// Checks the letter table's layout and how clicks on the grid edit an EntryState. Built fills a
// fresh table for each test or click, so the entry is the only state that lasts from one click to
// the next. The LeftClick cases start from a new entry and pin which cell a position falls in,
// while the later tests go through ClickCell and pin what a sequence of clicks leaves behind. Name
// and length are checked side by side because GridClick has to keep both in step.
LetterTable Built()
{
    LetterTable letters;
    BuildLetters(letters);
    return letters;
}

TEST(BuildLetters, LaysOutTheGridRowByRow)
{
    const LetterTable letters = Built();
    std::string rows;
    for (int i = 0; i < LetterCount; ++i) {
        // An entry of any other length would shift the later ones in the joined string, so the
        // test stops here instead of comparing misaligned rows.
        ASSERT_EQ(letters[i].size(), 1u) << "entry " << i;
        rows += letters[i];
        // Ten entries make a row, so an index is row * 10 + column: b, in row 3 and column 1, is
        // entry 31.
        if (i % 10 == 9)
            rows += '\n';
    }
    EXPECT_EQ(rows, "ABCDEFGHIJ\n"
                    "KLMNOPQRST\n"
                    "UVWXYZ+-*/\n"
                    "abcdefghij\n"
                    "klmnopqrst\n"
                    "uvwxyz<>!?\n");
}

struct ClickCase {
    float x;
    float y;
    const char* letter;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class LeftClick : public ::testing::TestWithParam<ClickCase> {};

// Cells are 20 pixels; the blue line at x = 20 is the first pixel of the second column.
TEST_P(LeftClick, AppendsTheLetterUnderThePosition)
{
    EntryState entry;
    GridClick(entry, Built(), MouseButton::Left, GetParam().x, GetParam().y);
    EXPECT_EQ(entry.EntryName, GetParam().letter) << "at " << GetParam().x << ", " << GetParam().y;
    EXPECT_EQ(entry.EntryLen, 1);
}

// The letter follows from column and row: (199, 119) lies in column 9 and row 5, entry 59, which
// is ?. A y of 120 would be row 6 and is held at row 5, giving u. NaN lands in the first column,
// infinity in the last.
INSTANTIATE_TEST_SUITE_P(
    Grid, LeftClick,
    ::testing::Values(ClickCase{0, 0, "A"}, ClickCase{20, 0, "B"}, ClickCase{0, 20, "K"}, ClickCase{199, 119, "?"},
                      ClickCase{19, 19, "A"}, ClickCase{19.4f, 0, "A"},
                      // Rounded half to even before the division: 19.5 -> 20, 20.5 -> 20, 18.5 -> 18.
                      ClickCase{19.5f, 0, "B"}, ClickCase{20.5f, 0, "B"}, ClickCase{39.5f, 0, "C"},
                      ClickCase{18.5f, 18.5f, "A"},
                      // Beyond the grid the nearest edge cell, never outside the table.
                      ClickCase{-3, -3, "A"}, ClickCase{-40, 0, "A"}, ClickCase{199.5f, 0, "J"},
                      ClickCase{200, 0, "J"}, ClickCase{0, 120, "u"}, ClickCase{1e30f, 1e30f, "?"},
                      ClickCase{-1e30f, 1e30f, "u"},
                      ClickCase{std::numeric_limits<float>::quiet_NaN(), 0, "A"},
                      ClickCase{std::numeric_limits<float>::infinity(), 0, "J"}),
    [](const auto& info) { return test::Named("X", info.param.x, "Y", info.param.y); });

// Rows of the grid as positions: the centre of cell (column, row).
void ClickCell(EntryState& entry, std::optional<MouseButton> button, int column, int row)
{
    GridClick(entry, Built(), button, 20.0f * column + 10, 20.0f * row + 10);
}

TEST(GridClick, OtherButtonsTakeTheLastLetterBack)
{
    EntryState entry;
    ClickCell(entry, MouseButton::Left, 0, 0); // A
    ClickCell(entry, MouseButton::Left, 1, 3); // b
    ClickCell(entry, MouseButton::Left, 9, 5); // ?
    ClickCell(entry, MouseButton::Right, 5, 5); // the position does not matter
    EXPECT_EQ(entry.EntryName, "Ab");
    EXPECT_EQ(entry.EntryLen, 2);
    ClickCell(entry, MouseButton::Middle, 0, 0);
    EXPECT_EQ(entry.EntryName, "A");
    EXPECT_EQ(entry.EntryLen, 1);
}

TEST(GridClick, TakingBackFromAnEmptyNameLeavesItEmpty)
{
    EntryState entry;
    ClickCell(entry, MouseButton::Right, 0, 0);
    // A missing button must not add a letter either: A would show up in the name if it counted as
    // Left.
    ClickCell(entry, std::nullopt, 0, 0); // one the game has no name for
    EXPECT_EQ(entry.EntryName, "");
    EXPECT_EQ(entry.EntryLen, 0);
}

TEST(GridClick, OneLetterThenTakenBackLeavesNothing)
{
    EntryState entry;
    ClickCell(entry, MouseButton::Left, 3, 3);
    ClickCell(entry, MouseButton::Right, 3, 3);
    EXPECT_EQ(entry.EntryName, "");
    EXPECT_EQ(entry.EntryLen, 0);
}

TEST(GridClick, KeepsAtMostEightLetters)
{
    EntryState entry;
    for (int column = 0; column < 10; ++column)
        ClickCell(entry, MouseButton::Left, column, 0);
    EXPECT_EQ(entry.EntryName, "ABCDEFGH");
    EXPECT_EQ(entry.EntryLen, 8);
    // Were all ten letters kept and only the first eight shown, this step would still leave
    // ABCDEFGH.
    ClickCell(entry, MouseButton::Right, 0, 0);
    EXPECT_EQ(entry.EntryName, "ABCDEFG") << "the cut-off letters are gone, not hidden";
    EXPECT_EQ(entry.EntryLen, 7);
}

} // namespace
} // namespace zubi
