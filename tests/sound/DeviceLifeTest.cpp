// DeviceLifeTest.cpp: the strike's device over whole games of the real core: no sound thread
// and no SDL audio at start-up, the device during the loop with beat.wav already read, none
// again once the game is over or paused, and a resume soon after a pause keeps it.
#include "core/GameControl.h"
#include "tests/fakes/FakeBoard.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/FakeWindow.h"
#include "tests/sound/AudioTestKit.h"

#include <SDL.h>

#include <thread>

namespace zubi::test {
namespace {

class DeviceLife : public StrikeDiskTest {
protected:
    DeviceLife()
    {
        WriteWave("beat.wav", beat);
        opens_.emplace("beat.wav");
        game_.emplace(Game{state, board, window, clock, gameEvents, random, ranking, Sound()});
        control_.emplace(*game_);
        clock.now = 50'000;
        control_->Load();
    }
    GameControl& Control() { return *control_; }

    // What a hit during the loop finds, taken in the event step as a press would be. The game's
    // clock is a fake one, so the whole game takes no time: the hit waits until the device the
    // game asked for has opened, as a player's first hit comes long after the start.
    struct AtHit {
        bool ready = false;
        bool thread = false;
        int opensBefore = -1;
        int opensAfter = -1;
    };
    void HitAt(uint32_t time, AtHit& seen)
    {
        gameEvents.At(time, [this, &seen] {
            seen.ready = opens_->WaitForReads(reads_ + 1);
            ++reads_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // its first, silent pass
            seen.thread = ThreadRuns("zubi-sound");
            seen.opensBefore = opens_->Opens();
            Sound().PlayEffect(SoundEffect::Strike);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen.opensAfter = opens_->Opens();
        });
    }
    void ExpectNoDevice(const char* when)
    {
        EXPECT_TRUE(Sound().WaitUntilClosed(10'000)) << when;
        // The thread returns right after it has said so.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (ThreadRuns("zubi-sound") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(ThreadRuns("zubi-sound")) << when;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << when << ": SDL's audio threads still run";
    }

    const Samples beat = MakeWave(7056, 1);
    GameState state;
    FakeBoard board;
    FakeWindow window;
    FakeClock clock;
    FakeEvents gameEvents{clock};
    ScriptedRandom random;
    FakeRanking ranking;
    std::optional<OpenCounter> opens_;
    int reads_ = 0; // of beat.wav seen so far: one for each open of the device

private:
    std::optional<Game> game_;
    std::optional<GameControl> control_;
};

TEST_F(DeviceLife, NoneAtStartUpOneDuringTheGameNoneWhenItIsOver)
{
    EXPECT_FALSE(ThreadRuns("zubi-sound")) << "after start-up";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "after start-up";
    AtHit seen;
    HitAt(clock.now + 1000, seen);
    Control().Start(); // the whole game, ranked at once by the fake
    ASSERT_EQ(Control().Phase(), GamePhase::Over);
    ExpectNoDevice("after the game");

    EXPECT_TRUE(seen.ready) << "the device did not open for the game";
    EXPECT_TRUE(seen.thread);
    EXPECT_EQ(seen.opensBefore, 1) << "beat.wav is read when the device opens, not at the hit";
    EXPECT_EQ(seen.opensAfter, 1) << "the hit opened it again";
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, beat.size()}}))
        << "the strike is heard whole before the device closes; " << Describe(copies);
}

TEST_F(DeviceLife, APauseClosesTheDeviceAndTheResumeOpensItAgain)
{
    gameEvents.At(clock.now + 2000, [this] { Control().Pause(); });
    Control().Start();
    ASSERT_EQ(Control().Phase(), GamePhase::Paused);
    ExpectNoDevice("while paused");

    AtHit seen;
    HitAt(clock.now + 1000, seen);
    Control().Resume();
    ASSERT_EQ(Control().Phase(), GamePhase::Over);
    EXPECT_TRUE(seen.ready) << "the resumed game has its device again";
    ExpectNoDevice("after the resumed game");
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies.size(), 1u) << Describe(copies);
}

// A resume soon after a pause finds the device still open: closing can take seconds on a sound
// server, and the resumed game would be silent until it had opened again. The disk driver
// starts its file afresh at every open, so the strike before the pause shows it was kept.
TEST_F(DeviceLife, AResumeSoonAfterAPauseKeepsTheDevice)
{
    gameEvents.At(clock.now + 1000, [this] {
        ASSERT_TRUE(opens_->WaitForReads(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Sound().PlayEffect(SoundEffect::Strike);
        Control().Pause();
    });
    Control().Start();
    ASSERT_EQ(Control().Phase(), GamePhase::Paused);
    Control().Resume(); // at once: well within the close's delay
    ASSERT_EQ(Control().Phase(), GamePhase::Over);
    ExpectNoDevice("after the resumed game");
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, beat.size()}}))
        << "the strike before the pause is gone: the device was opened again; " << Describe(copies);
}

} // namespace
} // namespace zubi::test
