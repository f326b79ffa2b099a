// DeviceLifeTest.cpp: the strike device over whole games of the real core: none at start-up,
// one during the loop with beat.wav already read, none again once the game is over or paused.
#include "core/GameControl.h"
#include "sound/SdlAudioUse.h"
#include "tests/fakes/FakeBoard.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/FakeWindow.h"
#include "tests/sound/AudioTestKit.h"

#include <SDL.h>

namespace zubi::test {
namespace {

class DeviceLife : public DiskAudioTest {
protected:
    DeviceLife()
    {
        WriteWave("beat.wav", beat);
        Build();
        game_.emplace(Game{state, board, window, clock, gameEvents, random, ranking, Sound()});
        control_.emplace(*game_);
        clock.now = 50'000;
        control_->OnLoad();
    }
    GameControl& Control() { return *control_; }

    // What a hit during the loop finds, taken in the event step as a press would be.
    struct AtHit {
        bool open = false;
        int devices = -1;
        int readsBefore = -1;
        int readsAfter = -1;
    };
    void HitAt(uint32_t time, AtHit& seen)
    {
        gameEvents.At(time, [this, &seen] {
            seen.open = Audio().Device().IsOpen();
            seen.devices = OpenSdlAudioDevices();
            seen.readsBefore = Audio().Cache().ContentReads();
            Sound().PlayEffect(1);
            seen.readsAfter = Audio().Cache().ContentReads();
        });
    }
    void ExpectNoDevice(const char* when)
    {
        Audio().WaitForClose();
        EXPECT_EQ(OpenSdlAudioDevices(), 0) << when;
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

private:
    std::optional<Game> game_;
    std::optional<GameControl> control_;
};

TEST_F(DeviceLife, NoneAtStartUpOneDuringTheGameNoneWhenItIsOver)
{
    ExpectNoDevice("after start-up");
    AtHit seen;
    HitAt(clock.now + 1000, seen);
    Control().OnStart(); // the whole game, ranked at once by the fake
    ASSERT_EQ(Control().Phase(), GamePhase::Over);
    ExpectNoDevice("after the game");

    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.devices, 1);
    EXPECT_EQ(seen.readsBefore, 1) << "beat.wav is read when the game starts";
    EXPECT_EQ(seen.readsAfter, 1) << "the hit did not read it again";
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, beat.size()}}))
        << "the strike is heard whole before the device closes; " << Describe(copies);
}

TEST_F(DeviceLife, APauseClosesTheDeviceAndTheResumeOpensItAgain)
{
    gameEvents.At(clock.now + 2000, [this] { Control().OnStop(); });
    Control().OnStart();
    ASSERT_EQ(Control().Phase(), GamePhase::Paused);
    ExpectNoDevice("while paused");

    AtHit seen;
    HitAt(clock.now + 1000, seen);
    Control().OnRestart();
    ASSERT_EQ(Control().Phase(), GamePhase::Over);
    EXPECT_TRUE(seen.open) << "the resumed game has its device again";
    EXPECT_EQ(seen.devices, 1);
    ExpectNoDevice("after the resumed game");
}

// A resume while the paused game's last strike still sounds takes the device back from the
// close that waits for the sound: nothing is cut, nothing reopened (a reopen would start the
// driver's output file afresh).
TEST_F(DeviceLife, AResumeBeforeTheStrikeHasEndedKeepsTheDevice)
{
    const uint32_t at = clock.now + 1000;
    gameEvents.At(at, [this] {
        Sound().PlayEffect(1);
        Control().OnStop();
    });
    Control().OnStart();
    ASSERT_EQ(Control().Phase(), GamePhase::Paused);
    const StrikeVoice* before = Audio().Device().Voice();
    Control().OnRestart(); // at once: 7056 samples take 160 ms to play
    EXPECT_EQ(Audio().Device().Voice(), before) << "the device was closed and opened again";
    ExpectNoDevice("after the resumed game");
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, beat.size()}}))
        << Describe(copies);
}

// A resume soon after a pause, with nothing sounding any more, finds the device still open:
// closing can block for over a second on a sound server, and the reopen would wait for it.
TEST_F(DeviceLife, AResumeSoonAfterAQuietPauseKeepsTheDevice)
{
    gameEvents.At(clock.now + 1000, [this] { Control().OnStop(); });
    Control().OnStart();
    ASSERT_EQ(Control().Phase(), GamePhase::Paused);
    const StrikeVoice* before = Audio().Device().Voice();
    ASSERT_NE(before, nullptr);
    while (!before->Quiet())
        SDL_Delay(5);
    SDL_Delay(100); // silent now, well within the close's delay
    Control().OnRestart();
    EXPECT_EQ(Audio().Device().Voice(), before) << "the device was closed and opened again";
    ExpectNoDevice("after the resumed game");
}

// Played outside a game, as the game never does: the call opens the device for itself.
TEST_F(DeviceLife, APlayOutsideAGameOpensTheDeviceAndItClosesWhenTheSoundHasEnded)
{
    EXPECT_EQ(Sound().PlayWave(".\\beat.wav", -1), 1);
    ExpectNoDevice("after the sound");
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies.size(), 1u) << Describe(copies);
}

} // namespace
} // namespace zubi::test
