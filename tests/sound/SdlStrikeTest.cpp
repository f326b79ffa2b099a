// SdlStrikeTest.cpp: the SDL back end on its own, served on a thread as the sound thread serves
// it: the device runs in SDL's own format with passes of 64 to 512 frames, exactly as asked
// within that. The voice sleeps after one silent pass, so the next hit after a strike that ended
// with a pass starts exactly one pass later: the gap shows the pass's size.
#include "sound/SdlStrike.h"
#include "tests/CaseName.h"
#include "tests/sound/AudioTestKit.h"

#include <thread>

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
class SdlFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SdlFormats, PassesHaveTheAskedSizeWithinItsBoundsAndAHitIsMixedWhole)
{
    const FormatCase& c = GetParam();
    TempDirectory dir;
    const Samples beat = MakeWave(8 * 512, 1);
    WriteWave("beat.wav", beat);
    DiskOutput output(dir.Path(), c.channels, c.frames);
    OpenCounter reads("beat.wav");
    StrikeMailbox mailbox;
    BeatFile file;
    mailbox.Hold(true);
    StrikeBackEnd::End end{};
    std::thread sound([&] { end = SdlStrike(AudioFormat{44100, SampleFormat::S16, c.channels, c.wantedFrames}).Serve(mailbox, file); });
    EXPECT_TRUE(reads.WaitForReads(1)) << "the device did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the silent first pass
    mailbox.Strike();
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the hit's 93 ms, mixed
    mailbox.Strike();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    mailbox.Quit();
    sound.join();
    EXPECT_EQ(end, StrikeBackEnd::End::Quit);
    const auto copies = FindCopies(output.SoFar(), {&beat});
    ASSERT_EQ(copies.size(), 2u) << Describe(copies);
    EXPECT_EQ(copies[0], (Copy{0, copies[0].start, beat.size()})) << Describe(copies);
    EXPECT_EQ(copies[1], (Copy{0, copies[0].start + beat.size() + c.frames, beat.size()}))
        << "the strike fills whole passes; one silent pass of " << c.frames << " frames follows; " << Describe(copies);
}

INSTANTIATE_TEST_SUITE_P(Requests, SdlFormats,
                         ::testing::Values(FormatCase{1, 512, 512}, FormatCase{2, 512, 512},
                                           FormatCase{2, 256, 256}, FormatCase{1, 4096, 512},
                                           FormatCase{2, 16, 64}),
                         [](const auto& info) {
                             const char* channels = info.param.channels == 1 ? "Mono" : "Stereo";
                             return Named(channels, info.param.wantedFrames, "Frames");
                         });

// Released, it closes CloseDelay after the last sound, and not before.
TEST(SdlStrike, ClosesTwoSecondsAfterTheReleaseAndTheLastSound)
{
    TempDirectory dir;
    WriteWave("beat.wav", MakeWave(4410, 2));
    DiskOutput output(dir.Path(), 2, 512);
    StrikeMailbox mailbox;
    BeatFile file;
    OpenCounter reads("beat.wav");
    mailbox.Hold(true);
    std::atomic<bool> served{false};
    StrikeBackEnd::End end{};
    std::thread sound([&] {
        end = SdlStrike().Serve(mailbox, file);
        served = true;
    });
    EXPECT_TRUE(reads.WaitForReads(1)) << "the device did not open";
    mailbox.Strike();
    mailbox.Hold(false);
    const auto released = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(CloseDelay - std::chrono::milliseconds(500));
    EXPECT_FALSE(served) << "closed before its delay";
    sound.join();
    EXPECT_GE(std::chrono::steady_clock::now() - released, CloseDelay);
    EXPECT_EQ(end, StrikeBackEnd::End::Closed);
}

} // namespace
} // namespace zubi::test
