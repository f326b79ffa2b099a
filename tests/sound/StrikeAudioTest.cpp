// SimpleSoundAudioTest.cpp: the strike sound and PlayWave as the mixer renders them: a hit
// mixes the whole wave from the next pass, a new hit cuts the copy still playing, changed
// files are heard at once, and an unplayable file is silence.
#include "tests/sound/AudioTestKit.h"

#include <cctype>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

namespace zubi::test {
namespace {

constexpr size_t Short = 4410; // 0.1 s
constexpr size_t Long = 44100; // 1 s: a second hit surely lands inside the first copy

class StrikeSound : public DiskAudioTest {};

TEST_F(StrikeSound, AHitMixesTheWholeWaveOnceStartingInTheNextPass)
{
    const Samples beat = MakeWave(Short, 1);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(1);
    const size_t after = Bytes();
    ASSERT_TRUE(WaitUntilQuiet());

    const auto copies = FindCopies(Finish(), {&beat});
    ASSERT_EQ(copies.size(), 1u) << Describe(copies);
    EXPECT_EQ(copies[0].wave, 0);
    EXPECT_EQ(copies[0].length, Short) << "the whole wave, sample for sample";
    EXPECT_LE(ByteOf(copies[0].start), after + Lag()) << "started directly, not queued";
}

TEST_F(StrikeSound, ASecondHitCutsTheFirstCopyAndStartsAWholeNewOne)
{
    const Samples beat = MakeWave(Long, 2);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(1);
    const size_t first = Bytes();
    ASSERT_TRUE(WaitForBytes(first + Lag() + 8192)); // the first copy is well under way
    Sound().PlayEffect(1);
    ASSERT_TRUE(WaitUntilQuiet());

    const auto copies = FindCopies(Finish(), {&beat});
    ASSERT_EQ(copies.size(), 2u) << Describe(copies);
    EXPECT_EQ(copies[0].wave, 0);
    EXPECT_GE(copies[0].length, 4096u) << Describe(copies);
    EXPECT_LT(copies[0].length, Long) << "the first copy must be cut; " << Describe(copies);
    EXPECT_EQ(copies[1].wave, 0);
    EXPECT_EQ(copies[1].start, copies[0].start + copies[0].length)
        << "the new copy follows the cut in the same pass";
    EXPECT_EQ(copies[1].length, Long) << "the new copy is whole, from its first sample";
}

struct EffectCase {
    int n;
    size_t copies;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c)
{
    return out << "effect " << c.n;
}
class EffectNumbers : public DiskAudioTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectNumbers, OnlyEffectOneIsHeard)
{
    const Samples beat = MakeWave(Short, 3);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(GetParam().n);
    ASSERT_TRUE(WaitUntilQuiet());
    const Samples output = Finish();
    const auto copies = FindCopies(output, {&beat});
    EXPECT_EQ(copies.size(), GetParam().copies) << Describe(copies);
    if (GetParam().copies == 0) {
        EXPECT_EQ(NonSilentSamples(output), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, EffectNumbers,
                         ::testing::Values(EffectCase{1, 1}, EffectCase{0, 0}, EffectCase{2, 0}));

// An editor or `cp -p` may keep size and modification time; the next hit must still play the
// new content, and a removed file must silence the next hit and cut the copy still playing.
TEST_F(StrikeSound, AReplacedOrRemovedFileTakesEffectAtTheNextHit)
{
    const Samples oldBeat = MakeWave(Long, 4, 32767);
    const Samples newBeat = MakeWave(Long, 5, -32768); // the same length: the same file size
    WriteWave("beat.wav", oldBeat);
    struct stat before {};
    ASSERT_EQ(::stat("beat.wav", &before), 0);
    Open();
    Sound().PlayEffect(1);
    ASSERT_TRUE(WaitUntilQuiet());

    WriteWave("beat.wav", newBeat); // same size, rewritten in place
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, "beat.wav", times, 0), 0);
    Sound().PlayEffect(1);
    ASSERT_TRUE(WaitForBytes(Bytes() + Lag() + 8192));

    std::filesystem::remove("beat.wav");
    Sound().PlayEffect(1);
    const size_t removed = Bytes();
    ASSERT_TRUE(WaitUntilQuiet());
    Sound().PlayEffect(1); // still missing: still silent

    const auto copies = FindCopies(Finish(), {&oldBeat, &newBeat});
    ASSERT_EQ(copies.size(), 2u) << Describe(copies);
    EXPECT_EQ(copies[0], (Copy{0, copies[0].start, Long}));
    EXPECT_EQ(copies[1].wave, 1) << "the new content, not the cached one";
    EXPECT_LT(copies[1].length, Long) << "the hit on the removed file cuts the copy";
    EXPECT_LE(ByteOf(copies[1].start + copies[1].length), removed + Lag());
}

TEST_F(StrikeSound, LoopingPlayRepeatsSeamlesslyUntilTheNextSoundCall)
{
    const Samples loop = MakeWave(Short, 6, 32767);
    const Samples once = MakeWave(Short, 7, -32768);
    WriteWave("loop.wav", loop);
    WriteWave("once.wav", once);
    Open();
    Sound().PlayWave("loop.wav", 0);
    ASSERT_TRUE(WaitForBytes(Bytes() + Lag() + ByteOf(3 * Short) + 4096));
    Sound().PlayWave("once.wav", 1);
    ASSERT_TRUE(WaitUntilQuiet());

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
    EXPECT_EQ(copies.back(), (Copy{1, copies[loops - 1].start + copies[loops - 1].length, Short}))
        << "the play-once call cuts the loop and is heard once; " << Describe(copies);
}

TEST_F(StrikeSound, SynchronousPlayReturnsOnlyWhenTheWholeSoundIsMixed)
{
    const Samples wave = MakeWave(Long, 8);
    WriteWave("wait.wav", wave);
    Open();
    Sound().PlayWave("wait.wav", -1);
    const size_t returned = Bytes();
    ASSERT_TRUE(WaitUntilQuiet());

    const auto copies = FindCopies(Finish(), {&wave});
    ASSERT_EQ(copies.size(), 1u) << Describe(copies);
    EXPECT_EQ(copies[0].length, Long);
    EXPECT_LE(ByteOf(copies[0].start + Long), returned + Lag())
        << "the call came back before its sound had ended";
}

TEST_F(StrikeSound, TheWindowsFormOfARelativePathFindsTheFile)
{
    std::filesystem::create_directory("sub");
    const Samples wave = MakeWave(Short, 9);
    WriteWave("sub/x.wav", wave);
    Open();
    Sound().PlayWave(".\\sub\\x.wav", 1);
    ASSERT_TRUE(WaitUntilQuiet());
    const auto copies = FindCopies(Finish(), {&wave});
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, Short}}))
        << Describe(copies);
}

// What ".\beat.wav" may be instead of a wave. Each must give silence, return, print nothing.
struct UnplayableCase {
    const char* what;
    void (*make)();
};
std::ostream& operator<<(std::ostream& out, const UnplayableCase& c)
{
    return out << "beat.wav " << c.what;
}
class UnplayableBeat : public DiskAudioTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableBeat, IsSilenceAndNothingElse)
{
    GetParam().make();
    CapturedOutput output; // from the device's opening on: neither SDL nor a driver may print
    Open();
    Sound().PlayEffect(1);
    Sound().PlayWave(".\\beat.wav", -1); // must not wait for a sound that never starts
    Sound().PlayWave(".\\beat.wav", 0);
    const std::string printed = output.Finish();
    ASSERT_TRUE(WaitUntilQuiet());
    EXPECT_EQ(NonSilentSamples(Finish()), 0u) << GetParam().what;
    EXPECT_EQ(printed, "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableBeat,
    ::testing::Values(
        UnplayableCase{"missing", [] {}},
        UnplayableCase{"empty", [] { WriteBytes("beat.wav", ""); }},
        UnplayableCase{"text", [] { WriteBytes("beat.wav", "not a wave at all\n"); }},
        UnplayableCase{"cut short",
                       [] {
                           WriteWave("whole.wav", MakeWave(Short, 10));
                           std::filesystem::copy_file("whole.wav", "beat.wav");
                           std::filesystem::resize_file("beat.wav", 30);
                       }},
        UnplayableCase{"a directory", [] { std::filesystem::create_directory("beat.wav"); }},
        UnplayableCase{"a FIFO", [] { ASSERT_EQ(::mkfifo("beat.wav", 0600), 0); }}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
} // namespace zubi::test
