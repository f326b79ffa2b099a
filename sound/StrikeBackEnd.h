// StrikeBackEnd.h: one way of playing the strike, run on the sound thread from a game's hold to
// its release.
#pragma once

#include "sound/BeatFile.h"
#include "sound/StrikeMailbox.h"

namespace zubi {

class StrikeBackEnd {
public:
    enum class End {
        Closed,   // released, silent for CloseDelay, and closed
        Quit,     // the program ends: left at once
        Failed,   // no device, or it was lost: may be tried again
        NoServer, // no sound server answered at once: another way should be tried
    };
    virtual ~StrikeBackEnd() = default;
    // Opens the device, plays every hit asked for while it is open and returns as End says.
    // A hit asked for before the device was ready is dropped: until then the game is silent.
    virtual End Serve(StrikeMailbox& mailbox, BeatFile& beat) = 0;
};

} // namespace zubi
