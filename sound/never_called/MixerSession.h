// MixerSession.h: one open of SDL_mixer's device for the players the game does not call; opening
// and closing block for as long as the driver takes.
#pragma once

#include "sound/AudioFormat.h"

#include <optional>

namespace zubi {

// Every mixer channel is reserved, so nothing that plays on "any free channel" can take one:
// seven for the wave aliases of the media commands, the last for the simple sound call.
inline constexpr int MediaChannels = 7;
inline constexpr int SimpleSoundChannel = MediaChannels;
inline constexpr int MixerChannels = MediaChannels + 1;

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
