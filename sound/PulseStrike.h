// PulseStrike.h: the strike as a sound server's own stream, through libpulse (served by
// PulseAudio and by PipeWire's pipewire-pulse alike).
#pragma once

#include "sound/StrikeBackEnd.h"

#include <chrono>

namespace zubi {

// One stream for the game: corked while silent, so that the server mixes nothing for it and its
// sink may suspend; at a hit it is flushed, given the whole strike in one write and uncorked.
class PulseStrike final : public StrikeBackEnd {
public:
    // The sink latency the stream asks for: a hit starts after about this much silence, and
    // while a strike sounds the server wakes about this often.
    static constexpr std::chrono::microseconds SinkLatency{4000};

    // NoServer when no server takes the connection at once; otherwise waits for the server as
    // long as the game holds the sound, so that one that answers late is heard when it does.
    End Serve(StrikeMailbox& mailbox, BeatFile& beat) override;
};

} // namespace zubi
