// PlayWaveAudioTest.cpp: PlayWave on the shared mixer as the disk driver renders it: a loop
// repeats without a gap until the next call, a synchronous play returns when its sound is mixed,
// the Windows form of a path finds its file, and a file that cannot be played is silence.
#include "tests/sound/MixerTestKit.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

namespace zubi::test {
namespace {

constexpr size_t Short = 4410; // 0.1 s
constexpr size_t Long = 44100; // 1 s

class PlayWaveTest : public MixerDiskTest {};

TEST_F(PlayWaveTest, ALoopRepeatsSeamlesslyUntilTheNextSoundCall)
{
    const Samples loop = MakeWave(Short, 6, 32767);
    const Samples once = MakeWave(Short, 7, -32768);
    WriteWave("loop.wav", loop);
    WriteWave("once.wav", once);
    Build();
    EXPECT_EQ(Wave().PlayWave("loop.wav", 0), 1);
    ASSERT_TRUE(Output().WaitForBytes(Output().ByteOf(4 * Short) + Output().Lag()));
    EXPECT_EQ(Wave().PlayWave("once.wav", 1), 1);
    ASSERT_TRUE(Output().WaitForBytes(Output().Bytes() + Output().Lag() + Output().ByteOf(Short)));

    const auto copies = FindCopies(Finish(), {&loop, &once});
    ASSERT_GE(copies.size(), 4u) << Describe(copies);
    const size_t loops = copies.size() - 1;
    for (size_t i = 0; i < loops; ++i) {
        EXPECT_EQ(copies[i].wave, 0) << Describe(copies);
        if (i + 1 < loops) {
            EXPECT_EQ(copies[i].length, Short) << Describe(copies);
            EXPECT_EQ(copies[i + 1].start, copies[i].start + Short) << "no gap between loops";
        }
    }
    EXPECT_EQ(copies.back().wave, 1) << "the play-once call cuts the loop and is heard once; " << Describe(copies);
    EXPECT_EQ(copies.back().length, Short) << Describe(copies);
}

TEST_F(PlayWaveTest, ASynchronousPlayReturnsOnlyWhenTheWholeSoundIsMixed)
{
    const Samples wave = MakeWave(Long, 8);
    WriteWave("wait.wav", wave);
    Build();
    EXPECT_EQ(Wave().PlayWave("wait.wav", -1), 1);
    const size_t returned = Output().Bytes();
    ASSERT_TRUE(Output().WaitForBytes(returned + Output().Lag()));

    const auto copies = FindCopies(Finish(), {&wave});
    ASSERT_EQ(copies.size(), 1u) << Describe(copies);
    EXPECT_EQ(copies[0].length, Long);
    EXPECT_LE(Output().ByteOf(copies[0].start + Long), returned + Output().Lag())
        << "the call came back before its sound had ended";
}

TEST_F(PlayWaveTest, TheWindowsFormOfARelativePathFindsTheFile)
{
    std::filesystem::create_directory("sub");
    const Samples wave = MakeWave(Short, 9);
    WriteWave("sub/x.wav", wave);
    Build();
    EXPECT_EQ(Wave().PlayWave(".\\sub\\x.wav", 1), 1);
    ASSERT_TRUE(Output().WaitForBytes(Output().ByteOf(Short) + Output().Lag()));
    const auto copies = FindCopies(Finish(), {&wave});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, Short}}))
        << Describe(copies);
}

// Played once, the sound keeps the device only until it has ended and the mixer's delay has
// passed: then no SDL audio runs any more.
TEST_F(PlayWaveTest, TheDeviceClosesOnceTheSoundHasEnded)
{
    const Samples wave = MakeWave(Short, 10);
    WriteWave("a.wav", wave);
    Build();
    EXPECT_EQ(Wave().PlayWave("a.wav", -1), 1);
    Mixer().WaitForClose();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const auto copies = FindCopies(Finish(), {&wave});
    EXPECT_EQ(copies.size(), 1u) << Describe(copies);
}

class UnplayableWave : public MixerDiskTest, public ::testing::WithParamInterface<UnplayableCase> {};

// In every mode: silence, a result of 0, nothing printed, and no wait for a sound that never starts.
TEST_P(UnplayableWave, IsSilenceInEveryMode)
{
    GetParam().make("a.wav");
    CapturedOutput output;
    Build();
    EXPECT_EQ(Wave().PlayWave("a.wav", 1), 0);
    EXPECT_EQ(Wave().PlayWave("a.wav", -1), 0);
    EXPECT_EQ(Wave().PlayWave("a.wav", 0), 0);
    const std::string printed = output.Finish();
    EXPECT_EQ(NonSilentSamples(Finish()), 0u) << GetParam().what;
    EXPECT_EQ(printed, "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableWave,
    ::testing::ValuesIn(UnplayableFiles()), [](const auto& info) { return CaseName(info.param.what); });

} // namespace
} // namespace zubi::test
