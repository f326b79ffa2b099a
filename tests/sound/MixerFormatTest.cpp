// MixerFormatTest.cpp: the format the mixer runs in, as a benchmark reads it, with passes of at
// most 512 frames; and the one device per process.
#include "tests/sound/AudioTestKit.h"

#include <SDL_mixer.h>

#include <atomic>
#include <mutex>

namespace zubi::test {
namespace {

struct FormatCase {
    int channels;
    int wantedFrames;
    int frames;
};
std::ostream& operator<<(std::ostream& out, const FormatCase& c)
{
    return out << c.channels << " channel(s), " << c.wantedFrames << " frames wanted";
}
class MixerFormat : public DiskAudioTest, public ::testing::WithParamInterface<FormatCase> {};

std::mutex passMutex;
std::vector<int> passBytes;

void RecordPass(void*, Uint8*, int len)
{
    std::lock_guard lock(passMutex);
    passBytes.push_back(len);
}

// The post-mix hook is the benchmark's: the module leaves it free, and it sees every pass.
TEST_P(MixerFormat, IsReportedAndEveryPassHasTheReportedSize)
{
    const FormatCase& c = GetParam();
    Open(c.channels, c.wantedFrames);
    ASSERT_TRUE(Audio().Obtained().has_value());
    EXPECT_EQ(*Audio().Obtained(), (AudioFormat{Frequency, AUDIO_S16SYS, c.channels, c.frames}));

    {
        std::lock_guard lock(passMutex);
        passBytes.clear();
    }
    Mix_SetPostMix(RecordPass, nullptr);
    bufferFrames_ = c.frames;
    ASSERT_TRUE(WaitForBytes(Bytes() + Lag() + 8 * static_cast<size_t>(c.frames * c.channels * 2)));
    Mix_SetPostMix(nullptr, nullptr);

    std::lock_guard lock(passMutex);
    ASSERT_GE(passBytes.size(), 4u);
    for (int bytes : passBytes)
        EXPECT_EQ(bytes, c.frames * c.channels * 2);
}

INSTANTIATE_TEST_SUITE_P(Requests, MixerFormat,
                         ::testing::Values(FormatCase{1, 512, 512}, FormatCase{2, 512, 512},
                                           FormatCase{2, 256, 256}, FormatCase{1, 4096, 512},
                                           FormatCase{2, 16, 64}));

TEST_F(DiskAudioTest, ASecondAudioSystemStaysClosedAndLeavesTheFirstAlone)
{
    const Samples beat = MakeWave(4410, 1);
    WriteWave("beat.wav", beat);
    Open();
    {
        SdlAudioSystem second;
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.Simple().PlaySound("beat.wav", SND_ASYNC), 0);
    }
    EXPECT_TRUE(Audio().IsOpen());
    Sound().PlayEffect(1);
    ASSERT_TRUE(WaitForBytes(Bytes() + Lag() + ByteOf(beat.size()) + 4096));
    const auto copies = FindCopies(Finish(), {&beat});
    EXPECT_EQ(copies.size(), 1u) << Describe(copies);
}

} // namespace
} // namespace zubi::test
