// SdlAudioSystem.h: the program's audio, built once by main: the simple sound call on a device
// of its own, and the media commands on SDL_mixer. Building it opens nothing.
#pragma once

#include "sound/SdlMediaCommands.h"
#include "sound/SdlSimpleSound.h"
#include "sound/StrikeDevice.h"

namespace zubi {

class SdlAudioSystem {
public:
    // Each device opens when it is first wanted; when that fails, its calls are silent.
    explicit SdlAudioSystem(const AudioFormat& wanted = AudioFormat{});
    SdlAudioSystem(const SdlAudioSystem&) = delete;
    SdlAudioSystem& operator=(const SdlAudioSystem&) = delete;

    SimpleSound& Simple() { return simple_; }
    MediaCommands& Media() { return media_; }
    // The simple sound call's device: its format while held, and a place for a benchmark's ear.
    StrikeDevice& Device() { return device_; }
    const WaveCache& Cache() const { return simple_.Cache(); }
    // Returns when no close is running or waiting on a helper thread.
    void WaitForClose()
    {
        device_.WaitForClose();
        media_.WaitForClose();
    }

private:
    // Declared first so that it is closed last, after the players have stopped their sounds.
    StrikeDevice device_;
    SdlSimpleSound simple_;
    SdlMediaCommands media_;
};

} // namespace zubi
