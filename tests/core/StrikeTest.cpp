// StrikeTest.cpp: hits, misses, the floor, and presses that must not count.
#include "core/inside/NewGame.h"
#include "core/inside/Strike.h"
#include "tests/CaseName.h"
#include "tests/fakes/TestGame.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace zubi::test {
namespace {

// Puts a first-level game into mid-count and checks what one press does to the score, the
// counters, the hole arrays, the sound, the drawing and the score label. Tests lay out a board
// with SetBoard, press through Strike or the control's PressBoard, then read the state and the
// recording fakes in TestGame. The parameterised suites derive from this fixture, so each case
// starts from its own new game. Hole arrays are indexed row first, while Strike takes x then y and
// the drawing texts give column then row.
struct StrikeFixture : ::testing::Test {
    StrikeFixture()
    {
        t.state.Level = Level::First;
        NewGame(t.state, t.board, t.random);
        // Set after NewGame, which is handed the same state, so these values hold whatever it
        // writes. Presses count only in this combination: clearing Running or moving TickNo to 200
        // stops them, as NotCounted shows.
        t.state.Running = true;
        t.state.TickNo = 50;
        // NewGame is handed the board too. Emptying the record leaves only the strike's own
        // drawing, which tests compare as a whole list.
        t.board.calls.clear();
    }
    TestGame t;
};

} // namespace

class HitByFrame : public StrikeFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HitByFrame, ScoresLessTheLaterTheCreatureIsCaught)
{
    const auto [frame, points] = GetParam();
    t.SetBoard("....\n....\n.1..\n....");
    // Must follow SetBoard, which resets every frame.
    t.state.HoleFrame[2][1] = static_cast<uint8_t>(frame);
    t.state.HoleCharge[2][1] = 4;
    t.state.Score = 500;
    // x is 74 and 74 / 64 gives column 1; y is 191, the last pixel of row 2.
    Strike(t.game, 64 + 10, 128 + 63);
    EXPECT_EQ(t.state.Score, 500 + points);
    EXPECT_EQ(t.state.Hits, 1);
    EXPECT_EQ(t.state.Clicks, 1);
    EXPECT_EQ(t.state.HoleState[2][1], HoleStruck);
    EXPECT_EQ(t.state.HoleFrame[2][1], 6);
    EXPECT_EQ(t.state.HoleSpeed[2][1], 10);
    EXPECT_EQ(t.state.HoleCharge[2][1], 4) << "the charge is kept";
    EXPECT_EQ(t.state.ActiveHoles, 1) << "the struck creature still holds its hole";
    EXPECT_EQ(t.sound.effects, std::vector<SoundEffect>{SoundEffect::Strike});
    EXPECT_EQ(t.board.calls, std::vector<std::string>{"draw 1,2 frame 6"}) << "drawn into the buffer, not presented";
    EXPECT_EQ(t.window.text[PanelText::Score], std::to_string(500 + points));
}

// Points are 100 - 20 * frame: at frame 3 a hit adds 40, taking 500 to 540.
INSTANTIATE_TEST_SUITE_P(Frames, HitByFrame,
                         ::testing::Values(std::pair{0, 100}, std::pair{1, 80}, std::pair{2, 60},
                                           std::pair{3, 40}, std::pair{4, 20}),
                         [](const auto& info) { return Named("Frame", info.param.first); });

TEST_F(StrikeFixture, ASecondStrikeOnAStruckCreatureIsAMiss)
{
    t.SetBoard("1...\n....\n....\n....");
    Strike(t.game, 5, 5);
    Strike(t.game, 6, 6);
    // The hit at frame 0 gives 100, then the miss takes 30.
    EXPECT_EQ(t.state.Score, 70);
    EXPECT_EQ(t.state.Clicks, 2);
    EXPECT_EQ(t.state.Hits, 1);
    EXPECT_EQ(t.sound.effects.size(), 1u);
    EXPECT_EQ(t.window.text[PanelText::Score], "70");
}

struct MissCase {
    int16_t before;
    int16_t after;
};

class MissFloor : public StrikeFixture, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissFloor, AMissCostsThirtyButNeverGoesBelowZero)
{
    t.state.Score = GetParam().before;
    // 200 / 64 is 3 on both axes, an empty hole here, so the press is a click without a hit.
    Strike(t.game, 200, 200);
    EXPECT_EQ(t.state.Score, GetParam().after);
    EXPECT_EQ(t.state.Clicks, 1);
    EXPECT_EQ(t.state.Hits, 0);
    EXPECT_TRUE(t.sound.effects.empty());
    EXPECT_EQ(t.window.text[PanelText::Score], std::to_string(GetParam().after));
}

// From 20 the full cost would leave -10, so the score stops at 0. Test names come from the
// starting score alone, so each case needs a different one.
INSTANTIATE_TEST_SUITE_P(Scores, MissFloor,
                         ::testing::Values(MissCase{100, 70}, MissCase{30, 0}, MissCase{20, 0}, MissCase{0, 0}),
                         [](const auto& info) { return Named("From", info.param.before); });

enum class Moment { Paused, TimeOut, Idle };

class NotCounted : public StrikeFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(NotCounted, PressesOutsideARunningCountChangeNothing)
{
    t.SetBoard("1...\n....\n....\n....");
    t.state.Score = 300;
    switch (GetParam()) {
    case Moment::Paused: t.state.Running = false; break;
    case Moment::TimeOut: t.state.TickNo = 200; break;
    case Moment::Idle: t.state.Running = false; t.state.TickNo = 200; break;
    }
    Strike(t.game, 5, 5);
    // The first press is on a creature and this one on empty cell 1,1, so neither the gain nor the
    // 30-point cost may apply.
    Strike(t.game, 100, 100);
    EXPECT_EQ(t.state.Score, 300);
    EXPECT_EQ(t.state.Clicks, 0);
    EXPECT_EQ(t.state.Hits, 0);
    EXPECT_EQ(t.state.HoleState[0][0], HoleUp);
    EXPECT_TRUE(t.sound.effects.empty());
    EXPECT_TRUE(t.window.textWrites.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, NotCounted, ::testing::Values(Moment::Paused, Moment::TimeOut, Moment::Idle),
                         [](const auto& info) {
                             const Moment m = info.param;
                             // Any further Moment would also be named Idle here, and GoogleTest
                             // rejects duplicate names.
                             return m == Moment::Paused ? "Paused" : m == Moment::TimeOut ? "TimeOut" : "Idle";
                         });

TEST_F(StrikeFixture, OnlyTheLeftButtonStrikes)
{
    t.SetBoard("1...\n....\n....\n....");
    t.control.PressBoard(MouseButton::Right, 5, 5);
    t.control.PressBoard(MouseButton::Middle, 5, 5);
    EXPECT_EQ(t.state.Clicks, 0);
    // The same spot now scores, which shows that the button alone made the earlier presses count
    // for nothing.
    t.control.PressBoard(MouseButton::Left, 5, 5);
    EXPECT_EQ(t.state.Hits, 1);
}

TEST_F(StrikeFixture, ACreatureSpawnedButNotYetDrawnIsWorthAHundred)
{
    t.SetBoard("....\n....\n....\n...1");
    Strike(t.game, 255, 255);
    EXPECT_EQ(t.state.Score, 100);
}

// Positions are rounded to the nearest pixel, a tie going to the even one, before the cell
// is taken. Every hole holds a creature, so the one struck names the cell.
struct PositionCase {
    float x, y;
    const char* struck; // the cell drawn struck, "column,row"; null: off the board, nothing counted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PositionCase's namespace;
// otherwise a failure prints raw bytes.
void PrintTo(const PositionCase& c, std::ostream* out)
{
    *out << "(" << c.x << ", " << c.y << ")";
}

class StrikePosition : public StrikeFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(StrikePosition, RoundsHalfToEvenThenDividesBySixtyFour)
{
    const auto [x, y, struck] = GetParam();
    t.SetBoard("1111\n1111\n1111\n1111");
    Strike(t.game, x, y);
    EXPECT_EQ(t.state.Clicks, struck ? 1 : 0);
    EXPECT_EQ(t.board.calls, struck ? std::vector<std::string>{"draw " + std::string(struck) + " frame 6"}
                                    : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Positions, StrikePosition,
    ::testing::Values(PositionCase{62.5f, 10, "0,0"}, PositionCase{63.49f, 10, "0,0"}, PositionCase{63.5f, 10, "1,0"},
                      PositionCase{64.5f, 10, "1,0"}, PositionCase{127.5f, 10, "2,0"}, PositionCase{-0.4f, 10, "0,0"},
                      PositionCase{255.49f, 10, "3,0"}, PositionCase{10, 63.5f, "0,1"}, PositionCase{10, 128.5f, "0,2"},
                      PositionCase{10, 191.5f, "0,3"}, PositionCase{191.5f, 190.5f, "3,2"},
                      PositionCase{254.5f, 254.5f, "3,3"}, PositionCase{-0.6f, 10, nullptr},
                      PositionCase{255.5f, 10, nullptr}, PositionCase{10, 255.5f, nullptr},
                      PositionCase{256.0f, 10, nullptr}, PositionCase{1e30f, 10, nullptr},
                      PositionCase{-1e30f, 10, nullptr},
                      PositionCase{std::numeric_limits<float>::infinity(), 10, nullptr},
                      PositionCase{std::numeric_limits<float>::quiet_NaN(), 10, nullptr}),
    [](const auto& info) { return Named("X", info.param.x, "Y", info.param.y); });

TEST_F(StrikeFixture, AnOffBoardRowIsIgnoredToo)
{
    // The board is empty, so a press taken as a miss would raise Clicks.
    Strike(t.game, 10, 300);
    Strike(t.game, 10, std::nanf(""));
    EXPECT_EQ(t.state.Clicks, 0);
}

} // namespace zubi::test
