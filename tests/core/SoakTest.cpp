// SoakTest.cpp: thousands of whole games with random presses, checking the state's invariants
// after every tick and every strike.
#include "core/Mt19937Random.h"
#include "core/inside/GameTick.h"
#include "core/inside/NewGame.h"
#include "core/inside/Strike.h"
#include "tests/fakes/TestGame.h"

#include <gtest/gtest.h>

#include <random>

namespace zubi::test {
namespace {

// Plays complete games with random input and checks that the state stays consistent throughout.
// The first test calls GameTick and Strike directly; the second goes through a GameControl and its
// event queue, so pauses, stalls and presses come between the ticks. Both use the real generator
// in place of the fake one, with seeds that count up, and pass the state through the same
// invariant check. A failed ASSERT leaves only this function, so the first test wraps the call to
// stop there too.
void ExpectInvariants(const GameState& s)
{
    int occupied = 0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const uint8_t state = s.HoleState[r][c];
            ASSERT_LE(state, 2);
            if (state == HoleEmpty)
                continue;
            ++occupied;
            if (state == HoleUp)
                ASSERT_LE(s.HoleFrame[r][c], 4);
            else
                ASSERT_TRUE(s.HoleFrame[r][c] >= 6 && s.HoleFrame[r][c] <= 8);
            ASSERT_TRUE(s.HoleCharge[r][c] >= 0 && s.HoleCharge[r][c] <= 10);
            ASSERT_TRUE(s.HoleSpeed[r][c] >= 3 && s.HoleSpeed[r][c] <= 17);
        }
    }
    // Counted afresh from the board, so a hole emptied or filled without its counter is caught.
    ASSERT_EQ(s.ActiveHoles, occupied);
    ASSERT_TRUE(s.Score >= 0 && s.Score <= 20000);
    ASSERT_TRUE(s.TickNo >= 0 && s.TickNo <= 200);
    ASSERT_LE(s.Hits, s.Clicks);
}

// Presses land mostly on the board, sometimes just off it or far away.
float RandomPosition(std::mt19937& presses)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<float> board(-0.5f, 255.5f), wild(-1e6f, 1e6f);
    return kind(presses) == 0 ? wild(presses) : board(presses);
}

} // namespace

TEST(Soak, ThousandsOfGamesKeepEveryInvariantAndAllEnd)
{
    std::mt19937 presses(20261220);
    uint32_t seed = 1;
    Mt19937Random random([&] { return seed++; });
    int longestGame = 0;
    for (int game = 0; game < 3000; ++game) {
        TestGame t;
        Game g{t.state, t.board, t.window, t.clock, t.events, random, t.ranking, t.sound};
        t.state.Level = AllLevels[game % 3];
        NewGame(t.state, t.board, random);
        t.state.Running = true;
        std::uniform_int_distribution<int> pressesPerTick(0, 3);
        int ticks = 0;
        while (t.state.Running) {
            ASSERT_LT(++ticks, 200 + 25) << "a game ends soon after the time is out";
            GameTick(g);
            ASSERT_NO_FATAL_FAILURE(ExpectInvariants(t.state));
            for (int n = pressesPerTick(presses); n > 0; --n) {
                Strike(g, RandomPosition(presses), RandomPosition(presses));
                ASSERT_NO_FATAL_FAILURE(ExpectInvariants(t.state));
            }
        }
        ASSERT_EQ(t.ranking.calls, std::vector<std::string>{"CheckRanking"});
        ASSERT_EQ(t.state.TickNo, 200);
        ASSERT_EQ(t.state.ActiveHoles, 0);
        ASSERT_EQ(static_cast<int>(t.sound.effects.size()), t.state.Hits);
        longestGame = std::max(longestGame, ticks);
    }
    EXPECT_GT(longestGame, 201) << "some games had creatures left at time out";
}

TEST(Soak, GamesThroughTheLoopSurviveRandomPausesAndModalStalls)
{
    std::mt19937 chaos(7);
    uint32_t seed = 100;
    Mt19937Random random([&] { return seed++; });
    for (int game = 0; game < 200; ++game) {
        TestGame t;
        Game g{t.state, t.board, t.window, t.clock, t.events, random, t.ranking, t.sound};
        GameControl control(g);
        control.Load();
        control.ChooseLevel(AllLevels[game % 3]);
        t.clock.now = chaos();
        bool paused = false;
        // A press, a pause or a stall every 20 ms of game time.
        for (uint32_t at = 20; at < 40'000; at += 20) {
            t.events.At(t.clock.now + at, [&] {
                const int what = static_cast<int>(chaos() % 100);
                if (what < 2) {
                    control.Pause();
                    paused = control.Phase() == GamePhase::Paused;
                } else if (what < 4) {
                    t.clock.now += chaos() % 3000; // a modal window held open
                } else {
                    const MouseButton button = chaos() % 4 == 0 ? MouseButton::Right : MouseButton::Left;
                    const float x = RandomPosition(chaos);
                    control.PressBoard(button, x, RandomPosition(chaos));
                }
                ExpectInvariants(t.state);
            });
        }
        control.Start();
        while (paused) {
            paused = false;
            control.Resume();
        }
        ASSERT_EQ(control.Phase(), GamePhase::Over) << "game " << game;
        ASSERT_EQ(t.ranking.calls.back(), "CheckRanking");
        ExpectInvariants(t.state);
    }
}

} // namespace zubi::test
