// AudioTestKit.h: what the tests that render real audio share: test waves and a MIDI file
// written by the tests, SDL's disk driver as the device, the strike on it, and a reader that
// finds the copies of the test waves in what was mixed.
#pragma once

#include "sound/StrikeRules.h"
#include "sound/StrikeSound.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zubi::test {

using Samples = std::vector<int16_t>;

// A pseudo-random wave without a zero sample. Its first sample is the marker, a value that
// occurs nowhere else in it, so a restart is never mistaken for the wave going on.
Samples MakeWave(size_t length, uint32_t seed, int16_t marker = 32767);
void WriteWave(const std::string& path, const Samples& mono, int frequency = 44100);
// Three piano notes, about a second with the release.
void WriteMidi(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Something at `path` where a wave should be that is none: each must give silence and
// print nothing.
struct UnplayableCase {
    const char* what;
    void (*make)(const std::string& path);
};
std::ostream& operator<<(std::ostream& out, const UnplayableCase& c);
// Missing, empty, text, a directory, a FIFO.
std::vector<UnplayableCase> UnplayableFiles();

// One stretch of the output that copies waves[wave] from its first sample on, for length
// samples. wave -1: non-silent samples that copy no wave from its start.
struct Copy {
    int wave;
    size_t start;
    size_t length;
    friend bool operator==(const Copy&, const Copy&) = default;
};
std::vector<Copy> FindCopies(const Samples& output, const std::vector<const Samples*>& waves);
std::string Describe(const std::vector<Copy>& copies);
size_t NonSilentSamples(const Samples& output);

// Sets or unsets an environment variable and restores it when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Everything written to file descriptors 1 and 2, by any library, while it lives.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    std::string Finish();

private:
    int savedOut_ = -1;
    int savedErr_ = -1;
    std::FILE* file_ = nullptr;
};

// A fresh directory that is the current one while it lives, as the game's ".\beat.wav" needs.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// SDL's disk driver as the device: its output file holds exactly what was mixed. The driver
// runs at the pace of real time on a thread of its own while something sounds, and writes
// through a stdio buffer: the file shows what was mixed up to BUFSIZ bytes late, and all of it
// once the device has closed. Every device of the driver writes the same file, so a test uses
// one device at a time.
class DiskOutput {
public:
    explicit DiskOutput(const std::string& folder, int channels, int bufferFrames);

    bool Exists() const; // the driver has opened it
    size_t Bytes() const; // of the output file so far
    [[nodiscard]] bool WaitForBytes(size_t bytes) const;
    // Samples mixed but perhaps not yet in the file: the writer's stdio buffer and the pass
    // in hand.
    size_t Lag() const;
    // The output byte at which a stretch starting at this sample lies.
    size_t ByteOf(size_t sample) const { return sample * static_cast<size_t>(channels_) * 2; }
    // What the file holds so far, the first channel's samples.
    Samples SoFar() const;

    static constexpr int Frequency = 44100;

private:
    std::string path_;
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv delay_{"SDL_DISKAUDIODELAY", nullptr};
    std::optional<ScopedEnv> file_;
    int channels_;
    int bufferFrames_;
};

// Counts the opens of one file, and the closes after reading, whoever makes them.
class OpenCounter {
public:
    explicit OpenCounter(const char* path);
    ~OpenCounter();
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;
    int Opens();
    int ReadsDone();
    // Waits until ReadsDone() reaches count.
    [[nodiscard]] bool WaitForReads(int count);

private:
    void Take();
    int fd_;
    int opens_ = 0;
    int closes_ = 0;
};

// The game's strike sound in a temporary directory, on the disk driver as SDL_AUDIODRIVER names
// it: 44.1 kHz, 16 bits, two channels, passes of 512 frames. The voice sleeps after one silent
// pass, so a hit on an open device starts at a pass's first frame right after one silent pass.
class StrikeDiskTest : public ::testing::Test {
protected:
    static constexpr size_t Pass = 512;

    StrikeDiskTest();
    ~StrikeDiskTest() override;

    // Holds the sound as a game does and waits until the device is ready for a hit: it has read
    // beat.wav, or, when there is no readable beat.wav, SDL's audio thread runs.
    void Open();
    StrikeSound& Sound() { return *strike_; }
    DiskOutput& Output() { return output_; }
    // Waits until a hit whose output started at byte `from` has been mixed nearly whole: all but
    // the stdio buffer's share is in the file, and the rest a moment later.
    void WaitForTheStrike(size_t from, size_t samples);
    // Lets the game go, waits for the close (CloseDelay after the last sound, so every hit has
    // been mixed whole) and returns all that was mixed.
    Samples Finish();

    TempDirectory dir_;

private:
    DiskOutput output_;
    std::optional<StrikeSound> strike_;
    bool held_ = false;
};

// The names of the threads the process runs now.
std::vector<std::string> ThreadNames();
// A thread of that name runs.
bool ThreadRuns(const std::string& name);
// The CPU time the threads of that name running now have used so far, in milliseconds (threads
// started by a thread take its name with them, so the sound thread's helpers count too).
double ThreadsCpuMs(const std::string& name);

} // namespace zubi::test
