// BoardRenderTest.cpp: what reaches the buffer, and what reaches the visible board and when.
#include "core/GameControl.h"
#include "tests/fakes/TestGame.h"
#include "ui/BoardRender.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

// A sprite sheet whose eight cells are solid colours, so a board cell tells what was copied.
const QRgb CellColour[2][4] = {{qRgb(10, 0, 0), qRgb(20, 0, 0), qRgb(30, 0, 0), qRgb(0, 99, 0)},
                               {qRgb(60, 0, 0), qRgb(70, 0, 0), qRgb(80, 0, 0), qRgb(0, 99, 0)}};
// The fourth sprite has this same green in both sheet rows, so a cell reads as E whichever row the
// empty tile is taken from.
const QRgb Empty = CellColour[0][3];

QImage SolidSheet()
{
    // 256 x 128 is four columns by two rows of 64-pixel cells, so x / 64 and y / 64 index
    // CellColour directly: pixel (130, 70) lies in row 1, column 2.
    QImage sheet(256, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(x, y, CellColour[y / 64][x / 64]);
    return sheet;
}

// The colour of every board cell as one letter: E empty tile, T back colour, a..h sheet cells.
std::string Cells(const Surface& s)
{
    std::string out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The centre of the cell is sampled, and alpha is forced to opaque on both sides of
            // each comparison so that only red, green and blue decide.
            const QRgb c = s.Image().pixel(64 * column + 32, 64 * row + 32) | 0xFF000000u;
            const QRgb corner = s.Image().pixel(64 * column, 64 * row) | 0xFF000000u;
            char letter = '?';
            if (c == (Empty | 0xFF000000u))
                letter = 'E';
            else if (c == (BoardBackColour | 0xFF000000u))
                letter = 'T';
            // Column 3 is left out because it is the empty tile. Row 1 starts at 'a' + 4, so its
            // sprites read e, f and g, and the letters d and h never occur.
            for (int r = 0; r < 2; ++r)
                for (int k = 0; k < 3; ++k)
                    if (c == (CellColour[r][k] | 0xFF000000u))
                        letter = static_cast<char>('a' + r * 4 + k);
            // The top left pixel must match the centre; a cell that is shifted or only partly
            // copied can then show as '?' instead of passing for a whole one.
            out += corner == c ? letter : '?';
        }
        out += row < 3 ? "\n" : "";
    }
    return out;
}

struct BoardFixture : ::testing::Test {
    test::TestGame t;
    GameState& state = t.state;
    BoardRender render{SolidSheet()};
    Game game{state, render, t.window, t.clock, t.events, t.random, t.ranking, t.sound};
    GameControl control{game};
};

constexpr const char* AllEmpty = "EEEE\nEEEE\nEEEE\nEEEE";

} // namespace

TEST_F(BoardFixture, AnUndrawnBoardShowsItsBackColourAndDrawEmptyBoardPresentsOnce)
{
    EXPECT_EQ(Cells(render.VisibleBoard()), "TTTT\nTTTT\nTTTT\nTTTT");
    render.DrawEmptyBoard();
    EXPECT_EQ(Cells(render.VisibleBoard()), AllEmpty);
    EXPECT_EQ(Cells(render.Buffer()), AllEmpty);
    EXPECT_EQ(render.VisibleBoard().RefreshCount(), 1) << "presented once, after the sixteenth tile";
    EXPECT_EQ(render.Buffer().RefreshCount(), 16);
}

TEST_F(BoardFixture, AStrikeDrawsTheFirstBurstIntoTheBufferOnly)
{
    control.Load();
    // Between the start and the first tick a creature stands at its highest pose, not yet drawn.
    int presents = 0;
    t.events.At(60, [&] {
        state.HoleState[1][2] = HoleUp;
        state.HoleFrame[1][2] = 2;
        state.HoleSpeed[1][2] = 3;
        state.ActiveHoles = 1;
        presents = render.VisibleBoard().RefreshCount();
        control.PressBoard(MouseButton::Left, 64 * 2 + 5, 64 + 5);
        EXPECT_EQ(state.Hits, 1);
        EXPECT_EQ(Cells(render.Buffer()), "EEEE\nEEeE\nEEEE\nEEEE") << "frame 6 is the large burst";
        EXPECT_EQ(Cells(render.VisibleBoard()), AllEmpty);
        EXPECT_EQ(render.VisibleBoard().RefreshCount(), presents);
    });
    // The first tick adds the struck speed to no charge: 10, so frame 6 stays and is presented.
    t.events.At(122, [&] {
        EXPECT_EQ(Cells(render.VisibleBoard()), "EEEE\nEEeE\nEEEE\nEEEE");
        EXPECT_GT(render.VisibleBoard().RefreshCount(), presents);
        control.Pause();
    });
    control.Start();
    EXPECT_EQ(state.TickNo, 1);
}

TEST_F(BoardFixture, FramesMapToTheirPosesAndEraseHolePresentsAtOnce)
{
    render.DrawEmptyBoard();
    for (int column = 0; column < 4; ++column)
        render.DrawHole(column, 0, static_cast<uint8_t>(column)); // frames 0..3
    render.DrawHole(0, 1, 4);
    for (int f = 6; f <= 8; ++f)
        render.DrawHole(f - 6, 2, static_cast<uint8_t>(f));
    EXPECT_EQ(Cells(render.Buffer()), "abcb\naEEE\nefgE\nEEEE") << "frames 3 and 4 reuse the poses of 1 and 0";

    const int presents = render.VisibleBoard().RefreshCount();
    render.EraseHole(1, 0);
    EXPECT_EQ(render.VisibleBoard().RefreshCount(), presents + 1);
    EXPECT_EQ(Cells(render.VisibleBoard()), "aEcb\naEEE\nefgE\nEEEE");
}

} // namespace zubi
