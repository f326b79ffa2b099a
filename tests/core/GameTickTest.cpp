// GameTickTest.cpp: frame timing, spawns, the countdown and the end of a game.
#include "core/inside/GameTick.h"
#include "core/inside/NewGame.h"
#include "core/inside/Strike.h"
#include "tests/CaseName.h"
#include "tests/fakes/TestGame.h"

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

// What hole (row 0, column 0) shows after each tick: its frame, or -1 once it is empty.
std::vector<int> RunHole(TestGame& t, int ticks)
{
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        GameTick(t.game);
        // -1 stands for empty because 0 is a real frame.
        seen.push_back(t.state.HoleState[0][0] == 0 ? -1 : t.state.HoleFrame[0][0]);
    }
    return seen;
}

TestGame& Counting(TestGame& t, int level = 1, int tickNo = 5)
{
    t.state.Level = LevelFromNumber(level).value(); // kept by NewGame
    NewGame(t.state, t.board, t.random);
    t.state.TickNo = tickNo;
    t.state.Running = true;
    t.board.calls.clear();
    return t;
}

// Places a creature in hole 0,0 without a spawn and its draws. ActiveHoles is set to 1, not
// raised, so the rest of the board has to be empty.
void PutCreature(TestGame& t, uint8_t speed, uint8_t frame = 0, int32_t charge = 0)
{
    t.state.HoleState[0][0] = HoleUp;
    t.state.HoleFrame[0][0] = frame;
    t.state.HoleSpeed[0][0] = speed;
    t.state.HoleCharge[0][0] = charge;
    t.state.ActiveHoles = 1;
}

} // namespace

// A frame lasts k = 10 / s + 1 ticks; frame 0 one tick less, and the hole empties in tick 5k.
struct FrameTiming {
    uint8_t speed;
    int k;
};

class FrameTimingTest : public ::testing::TestWithParam<FrameTiming> {};

TEST_P(FrameTimingTest, RisesThroughThreePosesAndSinksBackThroughTwo)
{
    const auto [speed, k] = GetParam();
    TestGame t;
    Counting(t);
    PutCreature(t, speed);
    std::vector<int> expected(k - 1, 0);
    for (int frame = 1; frame <= 4; ++frame)
        expected.insert(expected.end(), k, frame);
    expected.push_back(-1);
    EXPECT_EQ(RunHole(t, 5 * k), expected);
    EXPECT_EQ(t.state.ActiveHoles, 0);
    EXPECT_EQ(t.board.Count("erase 0,0"), 1);
    EXPECT_EQ(t.board.Count("draw 0,0 frame 0"), k - 1);
    for (int frame = 1; frame <= 4; ++frame)
        EXPECT_EQ(t.board.Count("draw 0,0 frame " + std::to_string(frame)), k) << "frame " << frame;
    EXPECT_EQ(t.board.Count("draw 0,0 frame 5"), 0) << "visible for 5k - 1 ticks, frame 5 never drawn";
}

INSTANTIATE_TEST_SUITE_P(SpeedBands, FrameTimingTest,
                         ::testing::Values(FrameTiming{3, 4}, FrameTiming{4, 3}, FrameTiming{5, 3},
                                           FrameTiming{6, 2}, FrameTiming{10, 2}, FrameTiming{11, 1},
                                           FrameTiming{17, 1}),
                         [](const auto& info) { return Named("Speed", info.param.speed); });

struct StruckTiming {
    int32_t chargeAtStrike;
    std::vector<int> frames;
};

class StruckAnimationTest : public ::testing::TestWithParam<StruckTiming> {};

TEST_P(StruckAnimationTest, LeftoverChargeDecidesWhetherFrameSixIsShown)
{
    const auto& [charge, frames] = GetParam();
    TestGame t;
    Counting(t);
    // The strike replaces the speed 3 with 10, so only the charge differs between the cases.
    PutCreature(t, 3, 1, charge);
    Strike(t.game, 10, 10);
    ASSERT_EQ(t.state.HoleFrame[0][0], 6);
    EXPECT_EQ(RunHole(t, static_cast<int>(frames.size())), frames);
}

INSTANTIATE_TEST_SUITE_P(Charges, StruckAnimationTest,
                         ::testing::Values(StruckTiming{0, {6, 7, 7, 8, 8, -1}},
                                           StruckTiming{1, {7, 7, 8, 8, -1}},
                                           StruckTiming{10, {7, 7, 8, 8, -1}}),
                         [](const auto& info) { return Named("Charge", info.param.chargeAtStrike); });

// Whether a spawn is tried shows in the draws: one without, four for a spawn.
struct SpawnChance {
    int level;
    int tickNo;
    float r1;
    bool tried;
};

class SpawnChanceTest : public ::testing::TestWithParam<SpawnChance> {};

TEST_P(SpawnChanceTest, TriesOnlyWhenTheFirstDrawIsBelowTheChance)
{
    const auto [level, tickNo, r1, tried] = GetParam();
    TestGame t;
    Counting(t, level, tickNo);
    // Chance, column, row and speed. The last three are used only if the first lets the spawn
    // through.
    t.random.values = {r1, 0.0f, 0.0f, 0.0f};
    GameTick(t.game);
    EXPECT_EQ(t.random.draws, tried ? 4 : 1);
    EXPECT_EQ(t.state.ActiveHoles, tried ? 1 : 0);
}

// The largest float below 1 and so the highest draw a half-open range can give: a spawn it passes
// is certain.
constexpr float JustBelowOne = 0.99999994f;

INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnChanceTest,
    ::testing::Values(
        // Level 1 is never sure: 0.95147 at the last counting tick.
        SpawnChance{1, 0, 0.0499f, true}, SpawnChance{1, 0, 0.05f, false}, SpawnChance{1, 199, 0.95f, true},
        SpawnChance{1, 199, 0.952f, false}, SpawnChance{1, 199, JustBelowOne, false},
        // Level 2 only at 199.
        SpawnChance{2, 0, 0.0999f, true}, SpawnChance{2, 198, 0.998f, false},
        SpawnChance{2, 199, JustBelowOne, true},
        // Level 3 from 188 on.
        SpawnChance{3, 0, 0.15f, false}, SpawnChance{3, 187, 0.998f, false},
        SpawnChance{3, 188, JustBelowOne, true}, SpawnChance{3, 199, JustBelowOne, true}),
    [](const auto& info) {
        return Named("Level", info.param.level, "Tick", info.param.tickNo, "Draw", info.param.r1);
    });

TEST(Spawn, TheFirstDrawPicksTheColumnTheSecondTheRow)
{
    TestGame t;
    Counting(t);
    // The leading 0.0 passes the chance; then 0.75 * 4 gives column 3 and 0.25 * 4 gives row 1.
    // The arrays are indexed row first.
    t.random.values = {0.0f, 0.75f, 0.25f, 0.0f};
    GameTick(t.game);
    EXPECT_EQ(t.state.HoleState[1][3], HoleUp);
    EXPECT_EQ(t.state.HoleFrame[1][3], 0);
    EXPECT_EQ(t.state.HoleCharge[1][3], 0);
    EXPECT_EQ(t.state.ActiveHoles, 1);
    EXPECT_EQ(t.board.calls, std::vector<std::string>{"present"}) << "a new creature is first drawn next tick";
}

TEST(Spawn, ATakenHoleSpawnsNothingAndTheCountGoesOn)
{
    TestGame t;
    Counting(t);
    t.SetBoard("....\n..2.\n....\n....");
    t.state.HoleSpeed[1][2] = 1; // stays in frame 6 for this tick
    // Leads to column 2 and row 1, the hole already held.
    t.random.values = {0.0f, 0.5f, 0.25f, 0.0f};
    GameTick(t.game);
    // The hole is tested before the speed is drawn, so the fourth value stays unused.
    EXPECT_EQ(t.random.draws, 3);
    EXPECT_EQ(t.state.ActiveHoles, 1);
    EXPECT_EQ(t.state.TickNo, 6);
    EXPECT_EQ(t.window.text[PanelText::TimeLeft], "194");
}

struct SpeedCase {
    int level;
    int tickNo;
    float r4;
    int speed;
};

class SpawnSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpawnSpeedTest, RoundsToNearestWithTiesToEven)
{
    const auto [level, tickNo, r4, speed] = GetParam();
    TestGame t;
    Counting(t, level, tickNo);
    t.random.values = {0.0f, 0.0f, 0.0f, r4};
    GameTick(t.game);
    ASSERT_EQ(t.state.HoleState[0][0], HoleUp);
    EXPECT_EQ(t.state.HoleSpeed[0][0], speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpawnSpeedTest,
                         ::testing::Values(SpeedCase{1, 0, 0.9f, 3}, SpeedCase{2, 0, 0.9f, 5},
                                           SpeedCase{3, 0, 0.9f, 7}, SpeedCase{1, 20, 0.5f, 4}, // 3.5
                                           SpeedCase{1, 40, 0.75f, 4},                           // 4.5
                                           SpeedCase{1, 199, JustBelowOne, 13},
                                           SpeedCase{2, 199, JustBelowOne, 15},
                                           SpeedCase{3, 199, JustBelowOne, 17}),
                         [](const auto& info) {
                             return Named("Level", info.param.level, "Tick", info.param.tickNo, "Draw", info.param.r4);
                         });

TEST(Countdown, FirstTickShows199AndTheTwoHundredthShowsZeroAndTimeOut)
{
    TestGame t;
    Counting(t, 1, 0);
    GameTick(t.game);
    EXPECT_EQ(t.window.text[PanelText::TimeLeft], "199");
    // 198 further ticks, 199 with the one above, so one is left.
    for (int i = 1; i < 199; ++i)
        GameTick(t.game);
    EXPECT_EQ(t.window.text[PanelText::TimeLeft], "1");
    EXPECT_FALSE(t.window.visible[PanelText::TimeOutNotice]);
    GameTick(t.game);
    EXPECT_EQ(t.window.text[PanelText::TimeLeft], "0");
    EXPECT_TRUE(t.window.visible[PanelText::TimeOutNotice]) << "in the same tick that writes 0";
    EXPECT_EQ(t.state.TickNo, 200);
    EXPECT_TRUE(t.ranking.calls.empty()) << "the game ends only in the next tick";
}

TEST(Countdown, TheLastCountingTickMayStillSpawn)
{
    TestGame t;
    Counting(t, 2, 199);
    // On level 2 at 199 even this draw is low enough. The creature then outlives the countdown,
    // which is why a game can last beyond its 200 ticks.
    t.random.values = {JustBelowOne, 0.0f, 0.0f, 0.0f};
    GameTick(t.game);
    EXPECT_EQ(t.state.TickNo, 200);
    EXPECT_EQ(t.state.ActiveHoles, 1);
}

TEST(TimeOut, TicksOnlyAdvanceCreaturesUntilTheBoardIsEmpty)
{
    TestGame t;
    Counting(t, 3, 200);
    PutCreature(t, 3, 4, 0); // gone after four more ticks
    const int writesBefore = t.window.textWrites[PanelText::TimeLeft];
    for (int i = 0; i < 3; ++i)
        GameTick(t.game);
    EXPECT_EQ(t.random.draws, 0);
    EXPECT_EQ(t.window.textWrites[PanelText::TimeLeft], writesBefore);
    EXPECT_TRUE(t.ranking.calls.empty());
    EXPECT_TRUE(t.state.Running);

    bool runningWhenRanked = true;
    t.ranking.onCheckRanking = [&] {
        runningWhenRanked = t.state.Running;
        EXPECT_FALSE(t.window.menu[GameCommand::Start].enabled) << "menus stay until the window closes";
    };
    t.window.menu[GameCommand::Start].enabled = false;
    t.window.menu[GameCommand::Pause].enabled = true;
    t.window.menu[GameCommand::LevelMenu].enabled = false;
    GameTick(t.game); // the creature's last frame empties the board: the game ends in this tick
    EXPECT_EQ(t.ranking.calls, std::vector<std::string>{"CheckRanking"});
    EXPECT_FALSE(runningWhenRanked);
    EXPECT_TRUE(t.window.menu[GameCommand::Start].enabled);
    EXPECT_FALSE(t.window.menu[GameCommand::Pause].enabled);
    EXPECT_TRUE(t.window.menu[GameCommand::LevelMenu].enabled);
}

TEST(TimeOut, AnEmptyBoardEndsTheGameInTheVeryNextTick)
{
    TestGame t;
    Counting(t, 1, 200);
    GameTick(t.game);
    EXPECT_EQ(t.ranking.calls, std::vector<std::string>{"CheckRanking"});
    EXPECT_FALSE(t.state.Running);
}

TEST(AdvanceHoles, PresentsEveryTickAndAfterEachErasedHole)
{
    TestGame t;
    Counting(t);
    GameTick(t.game);
    EXPECT_EQ(t.board.calls, std::vector<std::string>{"present"}) << "an empty board is presented too";

    t.board.calls.clear();
    t.SetBoard("1..1\n....\n.1..\n....");
    t.state.HoleFrame[0][0] = 4;
    t.state.HoleFrame[0][3] = 4;
    t.state.HoleFrame[2][1] = 1;
    t.state.HoleSpeed[0][0] = t.state.HoleSpeed[0][3] = 11;
    t.state.HoleSpeed[2][1] = 3;
    AdvanceHoles(t.game);
    EXPECT_EQ(t.board.calls, (std::vector<std::string>{"erase 0,0", "erase 3,0", "draw 1,2 frame 1", "present"}))
        << "row by row, drawing operations take (column, row)";
    EXPECT_EQ(t.state.ActiveHoles, 1);
}

} // namespace zubi::test
