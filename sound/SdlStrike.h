// SdlStrike.h: the strike on an SDL audio device of its own, for a machine without a sound
// server (SDL's ALSA driver), and for whichever driver SDL_AUDIODRIVER names.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/StrikeBackEnd.h"

namespace zubi {

class SdlStrike final : public StrikeBackEnd {
public:
    explicit SdlStrike(const AudioFormat& wanted = AudioFormat{});
    // Opens (which may block for as long as a driver takes), mixes each hit in the device's own
    // format through the one voice, and closes again.
    End Serve(StrikeMailbox& mailbox, BeatFile& beat) override;

private:
    const AudioFormat wanted_;
};

} // namespace zubi
