// MixerSession.h: the process's one SDL audio device and mixer, opened once, or none at all.
#pragma once

#include "sound/AlsaQuiet.h"

#include <SDL_audio.h>
#include <SDL_log.h>

#include <cstdint>
#include <optional>

namespace zubi {

struct AudioFormat {
    int frequency = 44100;
    uint16_t sampleFormat = AUDIO_S16SYS; // an SDL audio format value
    int channels = 2;
    int bufferFrames = 512; // frames per mixer pass
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// A strike must be heard within one mixer pass: about 12 ms at 44.1 kHz.
inline constexpr int MinBufferFrames = 64;
inline constexpr int MaxBufferFrames = 512;

// Every mixer channel is reserved, so nothing that plays on "any free channel" can take one.
inline constexpr int MixerChannels = 8;
inline constexpr int SimpleSoundChannel = 0;
inline constexpr int FirstMediaChannel = 1; // channels 1..7 serve the media aliases

class MixerSession {
public:
    // Opens the device SDL_AUDIODRIVER names (SDL's choice when unset) in the wanted format;
    // the frequency and channel count may change, the buffer is clamped to 64..512 frames and
    // then kept exactly. Fails quietly: no device, or a second live session, leaves it closed.
    explicit MixerSession(const AudioFormat& wanted);
    ~MixerSession();
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    bool IsOpen() const { return obtained_.has_value(); }
    // The format the mixer runs in; empty when closed.
    const std::optional<AudioFormat>& Obtained() const { return obtained_; }

private:
    bool ownsProcessAudio_ = false;
    bool sdlAudioStarted_ = false;
    bool mixerOpen_ = false;
    std::optional<AudioFormat> obtained_;
    SDL_LogOutputFunction previousLog_ = nullptr;
    void* previousLogData_ = nullptr;
    std::optional<AlsaQuiet> alsaQuiet_;
};

} // namespace zubi
