// StrikeStream.h: what a sound library must do for the strike and nothing more: open a stream,
// play this strike (cut what plays, the lead, the whole strike), fall quiet, close; and wait in
// its own loop for the server, the mailbox's doorbell or a time. The rules that say when are in
// StrikeRules; ServeStrikes runs one against the other.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/BeatFile.h"
#include "sound/StrikeBackEnd.h"
#include "sound/StrikeRules.h"

namespace zubi {

class StrikeStream {
public:
    enum class Opened { Yes, NoServer, Failed };
    // What the server said during one wait.
    struct News {
        bool ready = false;     // the stream is on the server (once)
        bool answered = false;  // every round trip sent so far is answered
        bool playedOut = false; // the strike handed over has been given out to its end
        bool failed = false;    // the server went away or took the stream
        bool noServer = false;  // no server took the connection
    };

    virtual ~StrikeStream() = default; // closes
    // Starts connecting; a server that answers late is waited for in Wait, which also wakes
    // when doorbell is readable.
    virtual Opened Open(int doorbell) = 0;
    // Waits in the library's loop until the doorbell is readable, the server says something,
    // or until; returns what the server said meanwhile.
    virtual News Wait(SoundClock::time_point until) = 0;
    // Valid once ready; it may change while the stream lives.
    virtual AudioFormat Format() const = 0;
    // The silence a strike needs before it so that none of it is lost.
    virtual size_t LeadFrames() const = 0;
    // Cuts what plays and plays sound as plan says. True when it sent the server a round trip,
    // whose answer a later Wait reports.
    virtual bool Play(const VoiceSound& sound, const StrikePlan& plan) = 0;
    // Cuts what plays.
    virtual void Stop() = 0;
    // The strike has played out: what the server need not do for a silent stream, it stops.
    virtual void Quiet() = 0;
};

// Serves one game through stream as the rules say, until it closes, the program quits or the
// stream fails; now is the clock (the real one but in tests).
StrikeBackEnd::End ServeStrikes(StrikeStream& stream, StrikeMailbox& mailbox, BeatFile& beat,
                                SoundClock::time_point (*now)() = &SoundClock::now);

} // namespace zubi
