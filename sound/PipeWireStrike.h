// PipeWireStrike.h: the strike as a node of PipeWire's own graph, through libpipewire, with no
// PulseAudio server between the game and the graph.
#pragma once

#include "sound/StrikeBackEnd.h"

#include <chrono>

namespace zubi {

// One stream for the game, inactive while silent, so that the graph schedules nothing for it and
// its sink may suspend; at a hit the whole strike is handed over at once, after a lead of
// silence, and the stream made active: PipeWire's data thread copies it out block by block as
// the graph asks, and the sound thread wakes again only for the server's answers and to make
// the stream inactive.
class PipeWireStrike final : public StrikeBackEnd {
public:
    // The latency the node asks the graph for: its blocks are about this long, and a hit starts
    // after that much silence.
    static constexpr std::chrono::microseconds NodeLatency{4000};
    // A hit not begun this long after it was asked for is dropped, never played late.
    static constexpr std::chrono::milliseconds StartLimit{100};

    // NoServer when no PipeWire server takes the connection at once (the session's, or the one
    // PIPEWIRE_RUNTIME_DIR and PIPEWIRE_REMOTE name); otherwise waits for the server as long as
    // the game holds the sound, so that one that answers late is heard when it does.
    End Serve(StrikeMailbox& mailbox, BeatFile& beat) override;
};

} // namespace zubi
