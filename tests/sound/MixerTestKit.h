// MixerTestKit.h: the players the game does not call, on SDL's disk driver in a temporary
// directory: the shared mixer, PlayWave's simple sound call, the media commands and the looping
// players over them.
#pragma once

#include "sound/never_called/LoopingPlayers.h"
#include "sound/never_called/MixerSimpleSound.h"
#include "sound/never_called/SdlMediaCommands.h"
#include "sound/never_called/WavePlayer.h"
#include "tests/sound/AudioTestKit.h"
#include "tests/sound/PlayerFakes.h"

namespace zubi::test {

class MixerDiskTest : public ::testing::Test {
protected:
    MixerDiskTest()
    {
        events.pause = std::chrono::microseconds(500);
        events.passLimit = 1'000'000;
        events.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60); // no hang
    }
    ~MixerDiskTest() override { Close(); }

    // Builds the players at 44.1 kHz, 16 bits; the mixer opens when they are first used.
    void Build(int channels = 1, int bufferFrames = 512)
    {
        output_.emplace(dir_.Path(), channels, bufferFrames);
        mixer_.emplace(AudioFormat{DiskOutput::Frequency, SampleFormat::S16, channels, bufferFrames});
        simple_.emplace(*mixer_);
        wave_.emplace(*simple_);
        media_.emplace(*mixer_);
        loops_.emplace(*media_, events);
    }
    MixerDevice& Mixer() { return *mixer_; }
    WavePlayer& Wave() { return *wave_; }
    SdlMediaCommands& Media() { return *media_; }
    LoopingPlayers& Loops() { return *loops_; }
    DiskOutput& Output() { return *output_; }
    // Closes the device and returns all it mixed.
    Samples Finish()
    {
        Close();
        return output_->SoFar();
    }

    TempDirectory dir_;
    ScriptedEvents events;

private:
    void Close()
    {
        loops_.reset();
        media_.reset();
        wave_.reset();
        simple_.reset();
        mixer_.reset();
    }

    std::optional<DiskOutput> output_;
    std::optional<MixerDevice> mixer_;
    std::optional<MixerSimpleSound> simple_;
    std::optional<WavePlayer> wave_;
    std::optional<SdlMediaCommands> media_;
    std::optional<LoopingPlayers> loops_;
};

} // namespace zubi::test
