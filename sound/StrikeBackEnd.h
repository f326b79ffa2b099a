// StrikeBackEnd.h: one way of playing the strike, run on the sound thread from a game's hold to
// its release, and what every way shares: which hits to play, and when to close.
#pragma once

#include "sound/BeatFile.h"
#include "sound/StrikeMailbox.h"

#include <chrono>

namespace zubi {

// Closing takes up to seconds on a sound server; a resume or the next game soon after is far
// more common than a long rest, so the device is kept this long after the last sound.
inline constexpr std::chrono::milliseconds CloseDelay{2000};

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

// The hits a back end has not yet taken from the mailbox.
class NewHits {
public:
    // Hits asked for before this count are not new.
    explicit NewHits(uint64_t seen) : seen_(seen) {}
    // Takes them all; true when there was one since the last call.
    bool Take(const StrikeMailbox::Letters& letters)
    {
        const bool any = letters.strikes != seen_;
        seen_ = letters.strikes;
        return any;
    }

private:
    uint64_t seen_;
};

// Released for CloseDelay, and silent for CloseDelay since soundEnd.
inline bool TimeToClose(const StrikeMailbox::Letters& letters, SoundClock::time_point soundEnd,
                        SoundClock::time_point now)
{
    return !letters.held && now - letters.released >= CloseDelay && now - soundEnd >= CloseDelay;
}

} // namespace zubi
