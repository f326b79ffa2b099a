// StrikeAudioTest.cpp: the strike as the disk driver renders it: a hit mixes the whole wave from
// its first sample in the next pass, a new hit cuts the copy still playing, a changed file is
// heard at the next hit, and a file that cannot be played is silence.
#include "tests/CaseName.h"
#include "tests/sound/AudioTestKit.h"

#include <cctype>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace zubi::test {
namespace {

constexpr size_t Short = 4410; // 0.1 s
constexpr size_t Long = 44100; // 1 s: a second hit surely lands inside the first copy

class StrikeSoundTest : public StrikeDiskTest {};

// The voice sleeps after one silent pass and a hit wakes it: the hit after a strike that has
// ended starts one pass after the pass in which that strike ended, not later.
TEST_F(StrikeSoundTest, AHitMixesTheWholeWaveFromItsFirstSampleInTheNextPass)
{
    const Samples beat = MakeWave(Short, 1);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    WaitForTheStrike(Output().ByteOf(4 * Pass), Short);
    Sound().PlayEffect(SoundEffect::Strike);

    const auto copies = FindCopies(Finish(), {&beat});
    ASSERT_EQ(copies.size(), 2u) << Describe(copies);
    EXPECT_EQ(copies[0].wave, 0) << "the first sample is beat.wav's first; " << Describe(copies);
    EXPECT_EQ(copies[0].length, Short) << "the whole wave, sample for sample";
    EXPECT_EQ(copies[0].start % Pass, 0u) << "a hit starts a pass; " << Describe(copies);
    const size_t ended = (copies[0].start + Short + Pass - 1) / Pass * Pass;
    EXPECT_EQ(copies[1], (Copy{0, ended + Pass, Short})) << "one silent pass, then the next hit; " << Describe(copies);
}

// A game lets go long after its last strike: the device is kept for CloseDelay after the
// release, not closed at once because the last sound ended long before, and closed then.
TEST_F(StrikeSoundTest, TheDeviceClosesTwoSecondsAfterAReleaseThatFollowsALongSilence)
{
    WriteWave("beat.wav", MakeWave(Short, 1));
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    std::this_thread::sleep_for(CloseDelay + std::chrono::seconds(1));
    Sound().CloseAfterGame();
    const auto released = std::chrono::steady_clock::now();
    EXPECT_FALSE(Sound().WaitUntilClosed(static_cast<int>((CloseDelay - std::chrono::milliseconds(700)).count())))
        << "closed before its delay";
    EXPECT_TRUE(Sound().WaitUntilClosed(10'000));
    const auto closedAfter = std::chrono::steady_clock::now() - released;
    EXPECT_GE(closedAfter, CloseDelay);
    EXPECT_LT(closedAfter, CloseDelay + std::chrono::milliseconds(1500));
    Finish();
}

// While nothing sounds the sound thread sleeps in its one wait: one that were woken by every
// letter without emptying the doorbell would spin there until the game ends.
TEST_F(StrikeSoundTest, TheSoundThreadSleepsWhileNothingSounds)
{
    WriteWave("beat.wav", MakeWave(Short, 1));
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the strike's 100 ms, mixed
    const double before = ThreadsCpuMs("zubi-sound");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double used = ThreadsCpuMs("zubi-sound") - before;
    EXPECT_LT(used, 50.0) << "the sound thread used " << used << " ms of CPU in a silent second";
    Finish();
}

TEST_F(StrikeSoundTest, ASecondHitCutsTheFirstCopyAndStartsAWholeNewOne)
{
    const Samples beat = MakeWave(Long, 2);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    ASSERT_TRUE(Output().WaitForBytes(Output().ByteOf(Pass) + Output().Lag() + 8192)); // the first copy is well under way
    Sound().PlayEffect(SoundEffect::Strike);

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
    const char* name;
    SoundEffect effect;
    size_t copies;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c)
{
    return out << "effect " << static_cast<int>(c.effect);
}
class EffectValues : public StrikeDiskTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectValues, OnlyTheStrikeIsHeard)
{
    const Samples beat = MakeWave(Short, 3);
    WriteWave("beat.wav", beat);
    Open();
    Sound().PlayEffect(GetParam().effect);
    const Samples output = Finish();
    const auto copies = FindCopies(output, {&beat});
    EXPECT_EQ(copies.size(), GetParam().copies) << Describe(copies);
    if (GetParam().copies == 0) {
        EXPECT_EQ(NonSilentSamples(output), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectValues,
                         ::testing::Values(EffectCase{"Strike", SoundEffect::Strike, 1},
                                           EffectCase{"AValueNamedByNoEffect", static_cast<SoundEffect>(1), 0},
                                           EffectCase{"AnotherValueNamedByNoEffect", static_cast<SoundEffect>(2), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An editor or `cp -p` may keep size and modification time; the next hit must still play the
// new content, and a removed file must silence the next hit and cut the copy still playing.
TEST_F(StrikeSoundTest, AReplacedOrRemovedFileTakesEffectAtTheNextHit)
{
    const Samples oldBeat = MakeWave(Long, 4, 32767);
    const Samples newBeat = MakeWave(Long, 5, -32768); // the same length: the same file size
    WriteWave("beat.wav", oldBeat);
    struct stat before {};
    ASSERT_EQ(::stat("beat.wav", &before), 0);
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    WaitForTheStrike(Output().ByteOf(Pass), Long);

    WriteWave("beat.wav", newBeat); // same size, rewritten in place
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, "beat.wav", times, 0), 0);
    Sound().PlayEffect(SoundEffect::Strike);
    ASSERT_TRUE(Output().WaitForBytes(Output().Bytes() + Output().Lag() + 8192));

    std::filesystem::remove("beat.wav");
    const size_t removed = Output().Bytes();
    Sound().PlayEffect(SoundEffect::Strike);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Sound().PlayEffect(SoundEffect::Strike); // still missing: still silent

    const auto copies = FindCopies(Finish(), {&oldBeat, &newBeat});
    ASSERT_EQ(copies.size(), 2u) << Describe(copies);
    EXPECT_EQ(copies[0], (Copy{0, copies[0].start, Long}));
    EXPECT_EQ(copies[1].wave, 1) << "the new content, not the one read before";
    EXPECT_LT(copies[1].length, Long) << "the hit on the removed file cuts the copy";
    // The hit reaches the mixer through the sound thread: allow it one pass more.
    EXPECT_LE(Output().ByteOf(copies[1].start + copies[1].length), removed + 2 * Output().Lag() + Output().ByteOf(Pass));
}

// What ".\beat.wav" may be instead of a wave: those of any wave, and one cut short in its header.
std::vector<UnplayableCase> UnplayableBeats()
{
    std::vector<UnplayableCase> cases = UnplayableFiles();
    cases.push_back({"cut short", [](const std::string& path) {
                         WriteWave("whole.wav", MakeWave(Short, 10));
                         std::filesystem::copy_file("whole.wav", path);
                         std::filesystem::resize_file(path, 30);
                     }});
    return cases;
}
class UnplayableBeat : public StrikeDiskTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableBeat, IsSilenceAndNothingElse)
{
    GetParam().make("beat.wav");
    CapturedOutput output; // from the device's opening on: neither SDL nor a driver may print
    Open();
    Sound().PlayEffect(SoundEffect::Strike);
    Sound().PlayEffect(SoundEffect::Strike);
    const Samples mixed = Finish();
    const std::string printed = output.Finish();
    EXPECT_EQ(NonSilentSamples(mixed), 0u) << GetParam().what;
    EXPECT_EQ(printed, "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableBeat,
    ::testing::ValuesIn(UnplayableBeats()), [](const auto& info) { return CaseName(info.param.what); });

} // namespace
} // namespace zubi::test
