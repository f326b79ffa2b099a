// AudioTestKit.h: what the tests that render real audio share: test waves and a MIDI file
// written by the tests, SDL's disk driver as the device, and a reader that finds the copies
// of the test waves in what the mixer wrote.
#pragma once

#include "sound/SdlAudioSystem.h"
#include "sound/LoopingPlayers.h"
#include "sound/SoundEffects.h"
#include "tests/sound/FakeSound.h"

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

// The audio system on SDL's disk driver in a temporary directory, at 44.1 kHz signed 16 bit:
// the output file holds exactly what was mixed. The driver runs at the pace of real time on a
// thread of its own while something sounds, so tests wait for the file to reach a size or for
// the strike mixer to sleep, never for a time. Every device of the driver writes the same file,
// so a test uses either the strike sound or the media players.
class DiskAudioTest : public ::testing::Test {
protected:
    DiskAudioTest();
    ~DiskAudioTest() override;

    // Builds the audio system; the media players open their device when they are used.
    void Build(int channels = 1, int bufferFrames = 512);
    // Builds it and holds the strike device as a game does, and waits until its mixer has run.
    void Open(int channels = 1, int bufferFrames = 512);
    // The strike voice has fallen silent and its mixer sleeps: all it played has been mixed.
    [[nodiscard]] bool WaitUntilQuiet();
    SdlAudioSystem& Audio() { return *audio_; }
    SoundEffects& Sound() { return *sound_; }
    LoopingPlayers& Loops() { return *loops_; }

    size_t Bytes() const; // of the output file so far
    [[nodiscard]] bool WaitForBytes(size_t bytes);
    // Samples mixed but perhaps not yet in the file: the writer's stdio buffer and the pass
    // in hand. What is mixed from the next pass after a call starts before Bytes() + Lag().
    size_t Lag() const;
    // The output byte at which a stretch starting at this sample lies.
    size_t ByteOf(size_t sample) const { return sample * static_cast<size_t>(channels_) * 2; }
    // What the file holds so far, one channel's samples.
    Samples OutputSoFar() const;
    // Closes the device and returns all it mixed.
    Samples Finish();

    static constexpr int Frequency = 44100;
    TempDirectory dir_;
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv delay_{"SDL_DISKAUDIODELAY", nullptr};
    std::string outputPath_;
    std::optional<ScopedEnv> outputFile_;
    ScriptedEvents events;
    int channels_ = 1;
    int bufferFrames_ = 512;

private:
    std::optional<SdlAudioSystem> audio_;
    std::optional<SoundEffects> sound_;
    std::optional<LoopingPlayers> loops_;
};

} // namespace zubi::test
