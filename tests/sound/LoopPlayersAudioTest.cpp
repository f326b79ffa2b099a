// LoopPlayersAudioTest.cpp: LoopWave and LoopMidi on the real mixer, with the calls that end a
// loop made from inside its event pass as a window handler would make them.
#include "tests/sound/MixerTestKit.h"

#include <SDL.h>

namespace zubi::test {
namespace {

constexpr size_t Short = 4410;

class LoopPlayers : public MixerDiskTest {
protected:
    // Runs handler once, in the first event pass after the output holds `count` whole copies
    // of wave: the loop has restarted it, however slowly the machine runs.
    void WhenWholeCopies(const Samples& wave, size_t count, std::function<void()> handler)
    {
        events.onEveryPass = [this, &wave, count, handler = std::move(handler),
                              seen = size_t{0}]() mutable {
            const size_t bytes = Output().Bytes();
            if (!handler || bytes == seen)
                return;
            seen = bytes;
            const auto copies = FindCopies(Output().SoFar(), {&wave});
            const auto whole = std::count_if(copies.begin(), copies.end(), [&](const Copy& c) {
                return c.wave == 0 && c.length == wave.size();
            });
            if (static_cast<size_t>(whole) >= count) {
                auto run = std::move(handler);
                handler = nullptr;
                run();
            }
        };
    }
};

// Each time the play has ended the loop starts it again from its first sample; a nested
// empty-name call closes the alias, the next status query answers 263 and the loop returns.
TEST_F(LoopPlayers, LoopWaveRestartsTheEndedWaveUntilAnEmptyNameCallClosesIt)
{
    const Samples wave = MakeWave(Short, 1);
    WriteWave("a.wav", wave);
    Build();
    WhenWholeCopies(wave, 3, [&] { Loops().LoopWave("", 0); });
    Loops().LoopWave("a.wav", 0);
    const size_t returned = Output().Bytes();
    EXPECT_EQ(Loops().LoopFlag(), 1) << "a closed alias ends the loop without touching the flag";

    const auto copies = FindCopies(Finish(), {&wave});
    ASSERT_GE(copies.size(), 3u) << Describe(copies);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].wave, 0) << Describe(copies);
        if (i + 1 < copies.size()) { // the last one may be cut by the close
            EXPECT_EQ(copies[i].length, Short) << "copy " << i << ": " << Describe(copies);
        }
    }
    EXPECT_LE(Output().ByteOf(copies.back().start + copies.back().length), returned + Output().Lag())
        << "nothing may play after the loop has returned";
}

TEST_F(LoopPlayers, APlayOnceCallOfTheSamePlayerEndsTheLoopAndPlaysItsFileOnce)
{
    const Samples looped = MakeWave(Short, 2, 32767);
    const Samples once = MakeWave(Short, 3, -32768);
    WriteWave("a.wav", looped);
    WriteWave("b.wav", once);
    Build();
    WhenWholeCopies(looped, 2, [&] { Loops().LoopWave("b.wav", 1); });
    Loops().LoopWave("a.wav", 0);
    EXPECT_EQ(Loops().LoopFlag(), 0);
    const size_t returned = Output().Bytes();
    ASSERT_TRUE(Output().WaitForBytes(returned + Output().Lag() + Output().ByteOf(3 * Short)));

    const auto copies = FindCopies(Finish(), {&looped, &once});
    ASSERT_GE(copies.size(), 3u) << Describe(copies);
    for (size_t i = 0; i + 1 < copies.size(); ++i)
        EXPECT_EQ(copies[i].wave, 0) << Describe(copies);
    for (size_t i = 0; i + 2 < copies.size(); ++i)
        EXPECT_EQ(copies[i].length, Short) << Describe(copies);
    EXPECT_EQ(copies.back().wave, 1) << "b.wav comes last, and only once; " << Describe(copies);
    EXPECT_EQ(copies.back().length, Short) << Describe(copies);
}

// The open command splits on blanks, so the open fails even though "my" and "file.wav" exist.
TEST_F(LoopPlayers, AFileNameWithABlankFailsTheOpenAndTheLoopReturnsAtOnce)
{
    WriteWave("my file.wav", MakeWave(Short, 4));
    WriteWave("my", MakeWave(Short, 5));
    WriteWave("file.wav", MakeWave(Short, 6));
    Build();
    Loops().LoopWave("my file.wav", 0);
    EXPECT_EQ(events.passes, 1);
    Mixer().WaitForClose();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves no device open";
    EXPECT_EQ(NonSilentSamples(Finish()), 0u);
}

TEST_F(LoopPlayers, LoopMidiPlaysTheTune)
{
    WriteMidi("tune.mid");
    Build();
    Loops().LoopMidi("tune.mid", 1);
    ASSERT_TRUE(Output().WaitForBytes(Output().Bytes() + Output().Lag() + Output().ByteOf(DiskOutput::Frequency))); // a second of the tune
    EXPECT_GT(NonSilentSamples(Finish()), 4410u);
}

TEST_F(LoopPlayers, LoopMidiOfAFileThatIsNoMidiIsSilentAndItsLoopReturns)
{
    WriteWave("tune.mid", MakeWave(Short, 7));
    Build();
    Loops().LoopMidi("tune.mid", 0);
    EXPECT_EQ(events.passes, 1);
    Mixer().WaitForClose();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves no device open";
    EXPECT_EQ(NonSilentSamples(Finish()), 0u);
}

} // namespace
} // namespace zubi::test
