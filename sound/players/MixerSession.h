// MixerSession.h: SDL_mixer's device for the media players, opened while one of their aliases
// is open, or none at all.
#pragma once

#include "sound/AudioFormat.h"

#include <optional>

namespace zubi {

// Every mixer channel is reserved, so nothing that plays on "any free channel" can take one.
inline constexpr int MixerChannels = 7;
inline constexpr int FirstMediaChannel = 0;

class MixerSession {
public:
    // Opens the device SDL_AUDIODRIVER names (SDL's choice when unset) in the wanted format;
    // the frequency and channel count may change, the buffer is clamped to 64..512 frames and
    // then kept exactly. Fails quietly: no device, or a second live session, leaves it closed.
    explicit MixerSession(const AudioFormat& wanted);
    ~MixerSession(); // blocks for as long as the driver takes to close
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    bool IsOpen() const { return obtained_.has_value(); }
    // The format the mixer runs in; empty when closed.
    const std::optional<AudioFormat>& Obtained() const { return obtained_; }

private:
    bool ownsProcessMixer_ = false;
    bool sdlAudioStarted_ = false;
    std::optional<AudioFormat> obtained_;
};

} // namespace zubi
