// MixerFormatTest.cpp: the format the strike device runs in, as a benchmark reads it, with
// passes of at most 512 frames.
#include "tests/sound/AudioTestKit.h"

#include <atomic>
#include <mutex>

namespace zubi::test {
namespace {

// Plays one effect through the strike device for each requested format, then checks the format the
// device reports and the byte length of every pass. The observer appends each length to a shared
// vector under a mutex. The test clears that vector before it installs the observer and reads it
// only after the observer is removed.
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

void RecordPass(void*, const uint8_t*, int len)
{
    std::lock_guard lock(passMutex);
    passBytes.push_back(len);
}

// The observer is the benchmark's ear, and it sees every pass.
TEST_P(MixerFormat, IsReportedAndEveryPassHasTheReportedSize)
{
    const FormatCase& c = GetParam();
    WriteWave("beat.wav", MakeWave(8 * 512, 1));
    Open(c.channels, c.wantedFrames);
    ASSERT_TRUE(Audio().Device().Obtained().has_value());
    EXPECT_EQ(*Audio().Device().Obtained(), (AudioFormat{Frequency, AUDIO_S16SYS, c.channels, c.frames}));

    {
        std::lock_guard lock(passMutex);
        passBytes.clear();
    }
    Audio().Device().SetObserver(RecordPass, nullptr);
    Sound().PlayEffect(1);
    ASSERT_TRUE(WaitUntilQuiet());
    Audio().Device().SetObserver(nullptr, nullptr);

    std::lock_guard lock(passMutex);
    // The wave is 8 * 512 = 4096 frames, so even passes of 512 frames need eight to play it; the
    // check asks for half that.
    ASSERT_GE(passBytes.size(), 4u);
    for (int bytes : passBytes)
        EXPECT_EQ(bytes, c.frames * c.channels * 2);
}

// A request for 4096 frames must come back as 512 and one for 16 as 64.
INSTANTIATE_TEST_SUITE_P(Requests, MixerFormat,
                         ::testing::Values(FormatCase{1, 512, 512}, FormatCase{2, 512, 512},
                                           FormatCase{2, 256, 256}, FormatCase{1, 4096, 512},
                                           FormatCase{2, 16, 64}));

} // namespace
} // namespace zubi::test
