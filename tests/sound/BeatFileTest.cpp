// BeatFileTest.cpp: what beat.wav may be on a player's disk, against the real file reader:
// nothing blocks, nothing large is read, an unchanged file is not even opened again, a refused
// file is not read again, and a change is seen at the next look.
#include "sound/BeatFile.h"
#include "tests/CaseName.h"
#include "tests/sound/AudioTestKit.h"

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi::test {
namespace {

const AudioFormat Device{44100, SampleFormat::S16, 1, 512};

struct BeatCase {
    const char* what;
    void (*make)();
    bool plays;
    int reads; // of the file's content, over three hits
};
std::ostream& operator<<(std::ostream& out, const BeatCase& c)
{
    return out << "beat.wav " << c.what;
}
class BeatFiles : public ::testing::TestWithParam<BeatCase> {};

TEST_P(BeatFiles, GiveThisSoundAndReadTheContentAtMostOnce)
{
    TempDirectory dir;
    GetParam().make();
    BeatFile beat;
    const auto start = std::chrono::steady_clock::now();
    for (int hit = 0; hit < 3; ++hit) {
        const VoiceSound sound = beat.Current(Device);
        EXPECT_EQ(sound != nullptr, GetParam().plays) << "hit " << hit;
    }
    EXPECT_EQ(beat.ContentReads(), GetParam().reads);
    struct stat st {};
    if (GetParam().plays && ::stat("beat.wav", &st) == 0 && static_cast<size_t>(st.st_size) == MaxWaveFileBytes) {
        EXPECT_EQ(beat.Current(Device)->size(), MaxWaveFileBytes - 44) << "not all of it was played";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "blocked or read it all";
}

void MakeBeat() { WriteWave("beat.wav", MakeWave(4410, 1)); }
// Starts from a real wave, so the header is genuine and the new size decides. Growing the file
// leaves a hole, so 400 MB costs hardly any disk space; 30 bytes cut it off inside the header.
void MakeSparse(off_t bytes)
{
    MakeBeat();
    ASSERT_EQ(::truncate("beat.wav", bytes), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BeatFiles,
    ::testing::Values(
        BeatCase{"a wave", MakeBeat, true, 1},
        BeatCase{"missing", [] {}, false, 0},
        BeatCase{"a FIFO", [] { ASSERT_EQ(::mkfifo("beat.wav", 0600), 0); }, false, 0},
        BeatCase{"a directory", [] { std::filesystem::create_directory("beat.wav"); }, false, 0},
        BeatCase{"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "beat.wav"); }, false, 0},
        BeatCase{"400 MB", [] { MakeSparse(400LL << 20); }, false, 0},
        BeatCase{"just over the limit", [] { MakeSparse(MaxWaveFileBytes + 1); }, false, 0},
        BeatCase{"a wave of exactly the limit", [] { WriteWave("beat.wav", MakeWave((MaxWaveFileBytes - 44) / 2, 1)); },
                 true, 1},
        BeatCase{"no wave", [] { WriteBytes("beat.wav", std::string(100000, 'x')); }, false, 1},
        BeatCase{"cut short", [] { MakeSparse(30); }, false, 1}),
    NamedBy(&BeatCase::what));

TEST(BeatFile, AnUnchangedFileIsLookedAtWithoutBeingOpened)
{
    TempDirectory dir;
    MakeBeat();
    // Set up after MakeBeat, so the open that wrote the file is not counted.
    OpenCounter opens("beat.wav");
    BeatFile beat;
    ASSERT_NE(beat.Current(Device), nullptr);
    EXPECT_EQ(opens.Opens(), 1) << "read once";
    for (int hit = 0; hit < 20; ++hit)
        ASSERT_NE(beat.Current(Device), nullptr);
    EXPECT_EQ(opens.Opens(), 1) << "a hit opened the unchanged file";
}

TEST(BeatFile, AReplacedOrRewrittenFileIsReadAgainAtTheNextLook)
{
    TempDirectory dir;
    WriteBytes("beat.wav", "not a wave");
    BeatFile beat;
    EXPECT_EQ(beat.Current(Device), nullptr);
    WriteWave("new.wav", MakeWave(4410, 2));
    std::filesystem::rename("new.wav", "beat.wav"); // replaced: a new inode
    const VoiceSound replaced = beat.Current(Device);
    ASSERT_NE(replaced, nullptr) << "the refusal of the old file stuck to the new one";
    EXPECT_EQ(replaced->size(), 4410u * 2);

    // Half the length of the wave before, so the size checked below tells a fresh read from a kept
    // sound.
    WriteWave("beat.wav", MakeWave(2205, 3)); // rewritten in place
    const VoiceSound rewritten = beat.Current(Device);
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->size(), 2205u * 2);
    // One each for the refused text, the replacement and the rewrite.
    EXPECT_EQ(beat.ContentReads(), 3);

    std::filesystem::remove("beat.wav");
    EXPECT_EQ(beat.Current(Device), nullptr) << "a removed file is silence";
    WriteWave("beat.wav", MakeWave(2205, 3));
    EXPECT_NE(beat.Current(Device), nullptr) << "and one put back is heard again";
}

struct DeviceCase {
    const char* what;
    AudioFormat device;
    size_t bytes; // of the strike of 4410 mono samples at 44.1 kHz, in that device's format
};
std::ostream& operator<<(std::ostream& out, const DeviceCase& c)
{
    return out << c.what;
}
class NewDevices : public ::testing::TestWithParam<DeviceCase> {};

// A device of another format, rate or channel count (a server that changed its rate between two
// games) gets the file decoded anew for it, not the sound of the last one.
TEST_P(NewDevices, GetTheFileDecodedAnewForThem)
{
    TempDirectory dir;
    MakeBeat();
    BeatFile beat;
    ASSERT_NE(beat.Current(Device), nullptr);
    const VoiceSound sound = beat.Current(GetParam().device);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(static_cast<double>(sound->size()), static_cast<double>(GetParam().bytes), 64.0);
    EXPECT_EQ(sound->size() % GetParam().device.FrameBytes(), 0u);
    EXPECT_EQ(beat.ContentReads(), 2);
    EXPECT_EQ(beat.Current(GetParam().device), sound) << "and the new decode kept while the device stays";
    EXPECT_EQ(beat.ContentReads(), 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, NewDevices,
                         ::testing::Values(DeviceCase{"Stereo", AudioFormat{44100, SampleFormat::S16, 2, 512}, 4410u * 4},
                                           DeviceCase{"Rate48000", AudioFormat{48000, SampleFormat::S16, 1, 512}, 4800u * 2},
                                           DeviceCase{"Float", AudioFormat{44100, SampleFormat::F32, 1, 512}, 4410u * 4}),
                         NamedBy(&DeviceCase::what));

} // namespace
} // namespace zubi::test
