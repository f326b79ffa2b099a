// GameControlTest.cpp: the menu state machine and the pacing of the loop against a fake clock.
#include "core/GameControl.h"
#include "tests/CaseName.h"
#include "tests/fakes/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zubi::test {
namespace {

// The game menu's items as the state table of the game side has them.
struct MenuStates {
    bool startEnabled, levelMenuEnabled, pauseShown, pauseEnabled, resumeShown;
};
constexpr MenuStates IdleOrOver{.startEnabled = true, .levelMenuEnabled = true, .pauseShown = true,
                                .pauseEnabled = false, .resumeShown = false};
// Running, time out, and the ranking at the end.
constexpr MenuStates InAGame{.startEnabled = false, .levelMenuEnabled = false, .pauseShown = true,
                             .pauseEnabled = true, .resumeShown = false};
constexpr MenuStates Paused{.startEnabled = false, .levelMenuEnabled = false, .pauseShown = false,
                            .pauseEnabled = true, .resumeShown = true};

struct ControlFixture : ::testing::Test {
    ControlFixture()
    {
        t.clock.now = 10'000;
        t.control.Load();
        t.board.onPresent = [this] {
            if (t.state.TickNo != lastTickNo || t.state.TickNo == 200) {
                tickTimes.push_back(t.clock.now);
                lastTickNo = t.state.TickNo;
            }
        };
    }

    // Ticks counted so far: each tick presents once at its end (nothing here erases).
    std::vector<uint32_t> Intervals() const
    {
        std::vector<uint32_t> out;
        // Starting at 1 leaves the list empty for zero or one recorded tick. The unsigned
        // subtraction also holds across the clock's wrap: 62 - (0xFFFFFFFF - 58) gives 121.
        for (size_t i = 1; i < tickTimes.size(); ++i)
            out.push_back(tickTimes[i] - tickTimes[i - 1]);
        return out;
    }

    void ExpectMenus(const MenuStates& expected)
    {
        EXPECT_EQ(t.window.menu[GameCommand::Start].enabled, expected.startEnabled);
        EXPECT_EQ(t.window.menu[GameCommand::LevelMenu].enabled, expected.levelMenuEnabled);
        EXPECT_EQ(t.window.menu[GameCommand::Pause].visible, expected.pauseShown);
        EXPECT_EQ(t.window.menu[GameCommand::Pause].enabled, expected.pauseEnabled);
        EXPECT_EQ(t.window.menu[GameCommand::Resume].visible, expected.resumeShown);
    }

    TestGame t;
    // Never cleared, so it runs on across pauses and further games; its size at a pause is the
    // index of the first tick after the resume.
    std::vector<uint32_t> tickTimes;
    int32_t lastTickNo = -1;
};

} // namespace

TEST_F(ControlFixture, StartUpSetsScoreAndLevelThenLettersBoardAndRanking)
{
    EXPECT_EQ(t.state.Score, 0);
    EXPECT_EQ(t.state.Level, Level::First);
    EXPECT_EQ(t.ranking.calls, (std::vector<std::string>{"BuildLetters", "LoadRanking"}));
    EXPECT_EQ(t.board.calls.front(), "empty");
    EXPECT_EQ(t.control.Phase(), GamePhase::Idle);
    ExpectMenus(IdleOrOver);
}

TEST_F(ControlFixture, AWholeGameWithoutCreaturesRunsTwoHundredTicksThenEnds)
{
    GamePhase phaseWhileRanking{};
    t.ranking.onCheckRanking = [&] {
        phaseWhileRanking = t.control.Phase();
        ExpectMenus(InAGame);
    };
    t.control.Start();
    EXPECT_EQ(t.control.Phase(), GamePhase::Over);
    EXPECT_EQ(phaseWhileRanking, GamePhase::Ranking);
    EXPECT_EQ(t.state.TickNo, 200);
    EXPECT_EQ(t.ranking.calls.back(), "CheckRanking");
    EXPECT_EQ(t.window.text[PanelText::TimeLeft], "0");
    EXPECT_TRUE(t.window.visible[PanelText::TimeOutNotice]);
    ExpectMenus(IdleOrOver);
    ASSERT_EQ(tickTimes.size(), 201u) << "200 counting ticks and the one that ends the game";
    EXPECT_EQ(tickTimes.front() - 10'000, 121u) << "the first tick only after more than 120 ms";
    for (uint32_t interval : Intervals())
        EXPECT_EQ(interval, 121u);
}

TEST_F(ControlFixture, StartHidesTimeOutAndLocksTheLevelWhileRunning)
{
    t.window.visible[PanelText::TimeOutNotice] = true;
    t.events.At(10'500, [&] {
        EXPECT_EQ(t.control.Phase(), GamePhase::Running);
        EXPECT_FALSE(t.window.visible[PanelText::TimeOutNotice]);
        ExpectMenus(InAGame);
        EXPECT_EQ(t.window.text[PanelText::Score], "0");
        t.control.ChooseLevel(Level::Top); // its item is disabled: nothing happens
        t.control.Start();  // likewise
        EXPECT_EQ(t.state.Level, Level::First);
        t.control.Pause();
    });
    t.control.Start();
    EXPECT_EQ(t.control.Phase(), GamePhase::Paused);
    EXPECT_EQ(t.state.TickNo, 4);
}

TEST_F(ControlFixture, PauseDuringTimeOutThenResumeWaitsForTheLastCreature)
{
    // A slow creature appears just before time out and outlives it.
    t.events.At(10'000 + 121 * 199 + 60, [&] {
        t.state.HoleState[3][3] = HoleUp;
        t.state.HoleFrame[3][3] = 0;
        t.state.HoleSpeed[3][3] = 3;
        t.state.HoleCharge[3][3] = 0;
        t.state.ActiveHoles = 1;
    });
    t.events.At(10'000 + 121 * 201 + 30, [&] {
        EXPECT_EQ(t.control.Phase(), GamePhase::TimeOut);
        t.control.Pause();
    });
    t.control.Start();
    EXPECT_EQ(t.control.Phase(), GamePhase::Paused);
    ExpectMenus(Paused);
    EXPECT_TRUE(t.window.visible[PanelText::TimeOutNotice]);
    t.control.ChooseLevel(Level::Middle);
    EXPECT_EQ(t.state.Level, Level::First) << "no level change while paused";
    const auto pausedAt = tickTimes.size();

    t.control.PressBoard(MouseButton::Left, 250, 250); // on the creature, but nothing counts while paused
    EXPECT_EQ(t.state.Clicks, 0);
    EXPECT_EQ(t.state.Hits, 0);
    EXPECT_TRUE(t.sound.effects.empty());
    EXPECT_EQ(t.state.HoleState[3][3], HoleUp);

    t.clock.now += 5'000;
    const uint32_t resumedAt = t.clock.now;
    t.control.Resume();
    EXPECT_EQ(t.control.Phase(), GamePhase::Over);
    EXPECT_EQ(t.ranking.calls.back(), "CheckRanking");
    ASSERT_GT(tickTimes.size(), pausedAt);
    EXPECT_EQ(tickTimes[pausedAt] - resumedAt, 121u) << "the interval starts again at the resume";
    ExpectMenus(IdleOrOver);
}

// The sound rests whenever no loop runs: before the first game, while paused, after the end.
TEST_F(ControlFixture, TheSoundIsOpenExactlyWhileALoopRuns)
{
    EXPECT_FALSE(t.sound.open) << "after start-up";
    std::vector<bool> seen;
    t.events.At(10'500, [&] {
        seen.push_back(t.sound.open);
        t.control.Pause();
    });
    t.control.Start();
    EXPECT_FALSE(t.sound.open) << "while paused";
    t.events.At(t.clock.now + 500, [&] { seen.push_back(t.sound.open); });
    t.ranking.onCheckRanking = [&] { seen.push_back(t.sound.open); };
    t.control.Resume();
    EXPECT_FALSE(t.sound.open) << "after the game";
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true})) << "in the game, after the resume, in the ranking";
    EXPECT_EQ(t.sound.opens, 2);
}

TEST_F(ControlFixture, AStallFiresOneTickAtOnceAndDoesNotCatchUp)
{
    // A modal window opened from a menu 40 ms after the third tick holds the loop for a second.
    t.events.At(10'000 + 121 * 3 + 40, [&] {
        t.clock.now += 1'000;
        t.control.Resume(); // refused: the game is not paused
    });
    t.events.At(11'403 + 121 * 3 + 10, [&] { t.control.Pause(); });
    t.control.Start();
    EXPECT_EQ(Intervals(), (std::vector<uint32_t>{121, 121, 1'040, 121, 121, 121}))
        << "one tick right after the stall, then the pace resumes from there";
}

// A pause and a resume delivered by one event step: the paused loop has not yet unwound, so
// the resume must not enter a loop inside it; the game stays paused where it was.
TEST_F(ControlFixture, APauseAndAResumeInOneEventStepLeaveTheGamePausedWhereItWas)
{
    int32_t tickAtPause = -1;
    t.events.At(10'000 + 121 * 4 + 10, [&] {
        t.control.Pause();
        tickAtPause = t.state.TickNo;
        t.control.Resume();
    });
    t.control.Start();
    EXPECT_EQ(t.control.Phase(), GamePhase::Paused);
    EXPECT_EQ(tickAtPause, 4);
    EXPECT_EQ(t.state.TickNo, 4) << "not one tick after the pause";
    EXPECT_NE(t.ranking.calls.back(), "CheckRanking") << "the game did not run on to its end";
    EXPECT_FALSE(t.state.Running);
    ExpectMenus(Paused);

    t.control.Resume(); // once the loop has unwound, a resume carries the game on from there
    EXPECT_EQ(t.control.Phase(), GamePhase::Over);
    EXPECT_EQ(t.state.TickNo, 200);
}

TEST_F(ControlFixture, TheLoopKeepsItsPaceAcrossTheCounterWrap)
{
    t.clock.now = 0xFFFFFFFFu - 300;
    t.events.At(0xFFFFFFFFu - 300 + 121 * 6 + 10, [&] { t.control.Pause(); });
    t.control.Start();
    ASSERT_EQ(tickTimes.size(), 6u);
    for (uint32_t interval : Intervals())
        EXPECT_EQ(interval, 121u);
}

TEST_F(ControlFixture, ALateWakeUpDelaysOnlyThatTick)
{
    t.events.extraDelay = 7; // the wake-up timer comes 7 ms late every time
    t.events.At(10'000 + 128 * 10 + 3, [&] { t.control.Pause(); });
    t.control.Start();
    ASSERT_GE(tickTimes.size(), 5u);
    for (uint32_t interval : Intervals())
        EXPECT_EQ(interval, 128u) << "measured from the start of one tick to the start of the next";
}

TEST_F(ControlFixture, EventsWaitForTheTickDeadlineInsteadOfPolling)
{
    t.events.At(10'000 + 121 * 5 + 10, [&] { t.control.Pause(); });
    t.control.Start();
    EXPECT_LE(t.events.passes, 12) << "about one pass per tick, not thousands";
}

TEST_F(ControlFixture, QuitEndsTheProcessFromInsideTheLoopWithoutRanking)
{
    t.events.At(10'000 + 121 * 50, [&] { t.control.Quit(); });
    EXPECT_THROW(t.control.Start(), ProcessEnded);
    EXPECT_EQ(t.events.endCalls, 1);
    EXPECT_FALSE(t.state.Running);
    EXPECT_NE(t.ranking.calls.back(), "CheckRanking");
}

TEST_F(ControlFixture, ClosingTheWindowEndsTheProcessInAnyPhase)
{
    EXPECT_THROW(t.control.CloseWindow(), ProcessEnded);
    t.events.At(10'000 + 121 * 2, [&] { t.control.CloseWindow(); });
    EXPECT_THROW(t.control.Start(), ProcessEnded);
    EXPECT_FALSE(t.state.Running);
    EXPECT_EQ(t.events.endCalls, 2);
}

struct LevelCase {
    Level level;
    const char* name;
    bool first, middle, top;
};

class LevelCommand : public ControlFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelCommand, ChecksExactlyOneItemAndNamesTheLevel)
{
    const auto& c = GetParam();
    t.control.ChooseLevel(Level::Top);
    t.control.ChooseLevel(c.level);
    t.control.ChooseLevel(c.level); // the same level again sets the same state again
    EXPECT_EQ(t.state.Level, c.level);
    EXPECT_EQ(t.window.text[PanelText::LevelName], c.name);
    EXPECT_EQ(t.window.levelChecked[Level::First], c.first);
    EXPECT_EQ(t.window.levelChecked[Level::Middle], c.middle);
    EXPECT_EQ(t.window.levelChecked[Level::Top], c.top);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCommand,
                         ::testing::Values(LevelCase{Level::First, "初級", true, false, false},
                                           LevelCase{Level::Middle, "中級", false, true, false},
                                           LevelCase{Level::Top, "上級", false, false, true}),
                         [](const auto& info) { return std::string(InfoOf(info.param.level).EnglishName); });

// The tick that ends a game re-enables the start and level items once the ranking window has
// closed, and the loop runs one more event step before it ends: a command delivered there
// acts, since its item is enabled; while the ranking window is open it is refused.
struct AfterLastTickCase {
    const char* name;
    bool whileRankingOpen;          // else delivered by the event step after the last tick
    void (*command)(ControlFixture&);
    // Where the first game's end leaves the game side.
    GamePhase phase;
    Level level;
    int games; // started, each seeding the random source
    int32_t tickNo;
    MenuStates menus;
};

void StartAndPauseAtTheThirdTick(ControlFixture& f)
{
    f.t.events.At(f.t.clock.now + 121 * 3 + 10, [&f] { f.t.control.Pause(); });
    f.t.control.Start();
}

void ChooseTheMiddleLevel(ControlFixture& f)
{
    f.t.control.ChooseLevel(Level::Middle);
}

class CommandAfterLastTick : public ControlFixture, public ::testing::WithParamInterface<AfterLastTickCase> {};

TEST_P(CommandAfterLastTick, ActsExactlyWhenItsItemIsEnabled)
{
    const auto& c = GetParam();
    int rankings = 0;
    t.ranking.onCheckRanking = [&] {
        if (++rankings > 1)
            return;
        if (c.whileRankingOpen)
            c.command(*this);
        else
            t.events.At(t.clock.now, [&] { c.command(*this); });
    };
    t.control.Start();
    EXPECT_EQ(rankings, 1) << "the first game ranked once, and no second game ended";
    EXPECT_EQ(t.control.Phase(), c.phase);
    EXPECT_EQ(t.state.Level, c.level);
    EXPECT_EQ(t.window.text[PanelText::LevelName], InfoOf(c.level).Name);
    EXPECT_TRUE(t.window.levelChecked[c.level]);
    EXPECT_EQ(t.random.seeds, c.games);
    EXPECT_EQ(t.state.TickNo, c.tickNo);
    ExpectMenus(c.menus);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandAfterLastTick,
    ::testing::Values(
        AfterLastTickCase{"StartAfterTheTick", false, StartAndPauseAtTheThirdTick, GamePhase::Paused, Level::First, 2, 3, Paused},
        AfterLastTickCase{"LevelAfterTheTick", false, ChooseTheMiddleLevel, GamePhase::Over, Level::Middle, 1, 200, IdleOrOver},
        AfterLastTickCase{"StartWhileRankingOpen", true, StartAndPauseAtTheThirdTick, GamePhase::Over, Level::First, 1, 200, IdleOrOver},
        AfterLastTickCase{"LevelWhileRankingOpen", true, ChooseTheMiddleLevel, GamePhase::Over, Level::First, 1, 200, IdleOrOver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlFixture, AResumeAfterAPauseInAGameStartedAfterTheLastTickRunsItToItsEnd)
{
    // The second game runs inside the first game's last event step; once paused, both loops
    // unwind and the resume carries the second game on to its end.
    t.ranking.onCheckRanking = [&] {
        if (t.random.seeds == 1)
            t.events.At(t.clock.now, [&] {
                t.events.At(t.clock.now + 121 * 2 + 10, [&] { t.control.Pause(); });
                t.control.Start();
            });
    };
    t.control.Start();
    ASSERT_EQ(t.control.Phase(), GamePhase::Paused);
    t.control.Resume();
    EXPECT_EQ(t.control.Phase(), GamePhase::Over);
    EXPECT_EQ(t.state.TickNo, 200);
    EXPECT_EQ(std::count(t.ranking.calls.begin(), t.ranking.calls.end(), "CheckRanking"), 2);
    ExpectMenus(IdleOrOver);
}

// The ranking menu and the reset act in every phase a player can reach them in, a running and a
// paused game included; the ranking window that ends a game holds the main window, so there
// they do nothing.
TEST_F(ControlFixture, TheRankingAndDataMenusActInEveryPhaseButTheRankingAtTheEnd)
{
    std::vector<GamePhase> phases;
    auto both = [&](Level level) {
        phases.push_back(t.control.Phase());
        t.control.ShowRanking(level);
        t.control.ResetRanking();
    };
    both(Level::Top);
    t.events.At(10'000 + 121 * 2 + 10, [&] {
        both(Level::Middle);
        EXPECT_TRUE(t.state.Running) << "the game goes on";
        t.control.Pause();
    });
    t.control.Start();
    both(Level::First);
    t.ranking.onCheckRanking = [&] { both(Level::Top); };
    t.control.Resume();
    both(Level::Middle);
    EXPECT_EQ(phases, (std::vector<GamePhase>{GamePhase::Idle, GamePhase::Running, GamePhase::Paused,
                                              GamePhase::Ranking, GamePhase::Over}));
    EXPECT_EQ(t.ranking.calls,
              (std::vector<std::string>{"BuildLetters", "LoadRanking", "ShowRanking 3", "ResetRanking", "ShowRanking 2",
                                        "ResetRanking", "ShowRanking 1", "ResetRanking", "CheckRanking",
                                        "ShowRanking 2", "ResetRanking"}));
    EXPECT_EQ(t.state.TickNo, 200) << "the game ran on to its end";
}

TEST_F(ControlFixture, ASecondGameStartsFromACleanBoardAndKeepsTheOldTimeLabelUntilItsFirstTick)
{
    t.control.Start();
    ASSERT_EQ(t.control.Phase(), GamePhase::Over);
    t.events.At(t.clock.now + 60, [&] {
        EXPECT_EQ(t.window.text[PanelText::TimeLeft], "0");
        EXPECT_EQ(t.window.text[PanelText::Score], "0");
        EXPECT_EQ(t.state.ActiveHoles, 0);
    });
    t.events.At(t.clock.now + 130, [&] {
        EXPECT_EQ(t.window.text[PanelText::TimeLeft], "199");
        t.control.Pause();
    });
    t.control.Start();
    EXPECT_EQ(t.random.seeds, 2) << "every game reseeds";
}

} // namespace zubi::test
