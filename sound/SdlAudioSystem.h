// SdlAudioSystem.h: the program's audio, built once by main: the SDL device and mixer with the
// simple sound call and the media commands that play on it.
#pragma once

#include "sound/MixerSession.h"
#include "sound/SdlMediaCommands.h"
#include "sound/SdlSimpleSound.h"

#include <optional>

namespace zubi {

class SdlAudioSystem {
public:
    // Opens the device at once (see MixerSession); when that fails, the game stays silent and
    // every call of Simple() and Media() does nothing.
    explicit SdlAudioSystem(const AudioFormat& wanted = AudioFormat{});
    SdlAudioSystem(const SdlAudioSystem&) = delete;
    SdlAudioSystem& operator=(const SdlAudioSystem&) = delete;

    bool IsOpen() const { return session_.IsOpen(); }
    // The format and buffer size the mixer runs with, for a benchmark's report; empty when
    // closed. The mixer's post-mix hook is left free for such a benchmark.
    const std::optional<AudioFormat>& Obtained() const { return session_.Obtained(); }

    SimpleSound& Simple() { return simple_; }
    MediaCommands& Media() { return media_; }

private:
    // Declared first so that it is closed last, after the players have freed their sounds.
    MixerSession session_;
    SdlSimpleSound simple_;
    SdlMediaCommands media_;
};

} // namespace zubi
