// PipeWireStrike.h: the strike as a node of PipeWire's own graph, through libpipewire, with no
// PulseAudio server between the game and the graph.
#pragma once

#include "sound/StrikeBackEnd.h"

#include <cstdint>

namespace zubi {

// One stream for the game, active from its start to its close: PipeWire's data thread copies
// each strike out block by block as the graph asks, silence between strikes, and the sound
// thread wakes only for letters and the server's answers. Kept active, the stream holds the
// graph at its block also while another program plays (an inactive stream's latency counts for
// nothing, and the graph would run at that program's), and a hit starts in the next block
// without a lead.
class PipeWireStrike final : public StrikeBackEnd {
public:
    // The block the node asks the graph for, at the graph's rate: a hit is heard within about
    // two of them.
    static constexpr uint32_t BlockFrames = 256;

    // NoServer when no PipeWire server takes the connection at once (the session's, or the one
    // PIPEWIRE_RUNTIME_DIR and PIPEWIRE_REMOTE name); otherwise waits for the server as long as
    // the game holds the sound, so that one that answers late is heard when it does.
    End Serve(StrikeMailbox& mailbox, BeatFile& beat) override;
};

} // namespace zubi
