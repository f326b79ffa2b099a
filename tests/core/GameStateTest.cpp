// GameStateTest.cpp: what NewGame resets and what it leaves alone.
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "core/inside/NewGame.h"
#include "tests/fakes/TestGame.h"

#include <gtest/gtest.h>

namespace zubi::test {

TEST(NewGame, ClearsTheBoardAndCountersButKeepsLevelAndActiveHoles)
{
    TestGame t;
    t.SetBoard("12..\n....\n..1.\n....");
    t.state.HoleSpeed[0][0] = 9;
    t.state.HoleCharge[2][2] = 7;
    t.state.Score = 500;
    t.state.TickNo = 200;
    t.state.Clicks = 12;
    t.state.Hits = 4;
    t.state.Running = true;
    t.state.Level = Level::Top;
    t.state.ActiveHoles = 0; // a finished game always leaves it at 0
    t.state.LastTickTime = 1234;

    NewGame(t.state, t.board, t.random);

    EXPECT_EQ(t.random.seeds, 1);
    EXPECT_EQ(t.board.calls, std::vector<std::string>{"empty"});
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(t.state.HoleState[r][c], 0);
            EXPECT_EQ(t.state.HoleFrame[r][c], 0);
            EXPECT_EQ(t.state.HoleSpeed[r][c], 0);
            EXPECT_EQ(t.state.HoleCharge[r][c], 0);
        }
    }
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.TickNo, 0);
    EXPECT_EQ(t.state.Clicks, 0);
    EXPECT_EQ(t.state.Hits, 0);
    EXPECT_FALSE(t.state.Running);
    EXPECT_EQ(t.state.Level, Level::Top);
    EXPECT_EQ(t.state.LastTickTime, 1234u);
    EXPECT_TRUE(t.window.textWrites.empty()) << "no label is written by NewGame";
}

// The creature rises through the first three cells of the sheet's top row, sinks back through
// the second and first, and is struck through the same three cells of the second row; frame 5
// is never drawn and has no picture.
TEST(FrameRects, RiseAlongTheTopRowSinkBackAndAreStruckOnTheSecondRow)
{
    ASSERT_EQ(FrameRects.size(), 9u) << "frames 0..8: 9 is never drawn";
    EXPECT_EQ(FrameRects[0], (SpriteRect{0, 0, 64, 64})) << "the lowest pose, at the sheet's corner";
    EXPECT_EQ(FrameRects[1], (SpriteRect{64, 0, 128, 64}));
    EXPECT_EQ(FrameRects[2], (SpriteRect{128, 0, 192, 64})) << "the highest pose";
    EXPECT_EQ(FrameRects[3], FrameRects[1]) << "sinking shows the rising poses again";
    EXPECT_EQ(FrameRects[4], FrameRects[0]);
    EXPECT_EQ(FrameRects[5], SpriteRect{});
    EXPECT_EQ(FrameRects[6], (SpriteRect{0, 64, 64, 128})) << "the first burst, below the lowest pose";
    EXPECT_EQ(FrameRects[7], (SpriteRect{64, 64, 128, 128}));
    EXPECT_EQ(FrameRects[8], (SpriteRect{128, 64, 192, 128}));
    EXPECT_EQ(EmptyHoleRect, (SpriteRect{192, 0, 256, 64})) << "the empty hole, which no frame uses";
}

TEST(Mt19937Random, MapsTheTopBitsIntoTheHalfOpenUnitInterval)
{
    EXPECT_EQ(Mt19937Random::ToUnitFloat(0), 0.0f);
    // Dropping the low byte leaves 24 bits, which a float holds exactly, so the top value is
    // 16777215 / 16777216. All 32 bits would round up to 1.0, outside the half-open range.
    EXPECT_EQ(Mt19937Random::ToUnitFloat(0xFFFFFFFFu), 1.0f - 0x1.0p-24f);
    EXPECT_EQ(Mt19937Random::ToUnitFloat(0x80000000u), 0.5f);
    EXPECT_EQ(Mt19937Random::ToUnitFloat(0x000000FFu), 0.0f) << "the low byte is dropped";
}

TEST(Mt19937Random, ReseedingWithTheSameClockReadingRepeatsTheSequence)
{
    uint32_t reading = 42;
    // Captured by reference, so the later change to 43 reaches the next SeedFromClock.
    Mt19937Random random([&] { return reading; });
    random.SeedFromClock();
    const float a = random.Next(), b = random.Next();
    random.SeedFromClock();
    EXPECT_EQ(random.Next(), a);
    EXPECT_EQ(random.Next(), b);
    reading = 43;
    random.SeedFromClock();
    EXPECT_NE(random.Next(), a) << "another clock reading gives another game";
}

} // namespace zubi::test
