// StrikeRules.h: when a hit plays, when it is dropped, when the stream falls quiet and when it
// closes: the rules every back end shares, fed the mailbox's letters, what the server said and
// the time. They know no sound library and read no clock.
#pragma once

#include "sound/StrikeMailbox.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zubi {

// Closing takes up to seconds on a sound server; a resume or the next game soon after is far
// more common than a long rest, so the stream is kept this long after the release and the last
// sound.
inline constexpr std::chrono::milliseconds CloseDelay{2000};
// A hit not begun this long after it was asked for is dropped, never played late.
inline constexpr std::chrono::milliseconds StartLimit{100};
// A server answers a round trip within a fraction of a millisecond while it runs; one that has
// left it unanswered longer than this is stalled, and hits are not handed to it.
inline constexpr std::chrono::milliseconds StallLimit{100};
// A stream reporting its strike played out this much before the strike's end is reporting
// something else (libpulse's underflow of the flush that cut the last strike).
inline constexpr std::chrono::milliseconds EarlyPlayedOut{20};
// While a strike that should have ended has not played out, the stream is looked at this often.
inline constexpr std::chrono::milliseconds PlayedOutCheck{20};
// A strike that has not played out this long after its end (a server that stalled in it) falls
// quiet anyway.
inline constexpr std::chrono::milliseconds QuietAtLatest{1000};

// A strike as the stream is to play it.
struct StrikePlan {
    size_t leadFrames = 0;            // of silence before the sound
    SoundClock::time_point startBy;   // not begun by then: dropped
    SoundClock::time_point end;       // the lead and the sound played, at the earliest
};

class StrikeRules {
public:
    enum class Step {
        Wait,   // nothing to do until the next letter, server event or NextWake
        Strike, // a new hit is to be played: Plan it, or Cut when there is no sound
        Quiet,  // the strike has played out: the stream may rest
        Close,  // released and silent for CloseDelay: close
        Quit,   // the program ends: leave at once
    };

    // Hits up to strikesSeen were asked for before this stream: not new.
    explicit StrikeRules(uint64_t strikesSeen) : seen_(strikesSeen) {}

    // The stream is on the server: hits asked for until now are dropped, later ones played.
    void Ready(const StrikeMailbox::Letters& letters);
    bool IsReady() const { return ready_; }

    // The letters as they are at now: Quit, Strike for a hit to play, or Wait (no new hit, not
    // ready yet, or a stalled server: the hit is dropped).
    Step OnLetters(const StrikeMailbox::Letters& letters, SoundClock::time_point now);
    // The strike the Strike step asked for, of soundFrames at rate, after leadFrames of silence.
    StrikePlan Plan(size_t soundFrames, size_t leadFrames, int rate, SoundClock::time_point now);
    // The stream sent the server a round trip at now.
    void Asked(SoundClock::time_point now);
    // The Strike step found no sound: what played is cut.
    void Cut(SoundClock::time_point now);
    // The server has answered every round trip sent so far.
    void Answered() { asking_ = false; }

    // At now, with the letters as they are; playedOut: the stream reports its strike given out.
    // Quiet, Close or Wait.
    Step OnTime(const StrikeMailbox::Letters& letters, SoundClock::time_point now, bool playedOut);
    // When OnTime has something to do next without a letter or an event; max() for never.
    SoundClock::time_point NextWake(const StrikeMailbox::Letters& letters, SoundClock::time_point now) const;

private:
    uint64_t seen_;
    bool ready_ = false;
    bool asking_ = false;          // a round trip unanswered
    SoundClock::time_point asked_; // since then
    bool sounding_ = false;        // a strike handed over has not fallen quiet
    SoundClock::time_point soundEnd_{};
};

} // namespace zubi
