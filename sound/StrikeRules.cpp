// StrikeRules.cpp: a handful of times and flags; each step is a comparison of now with them.
#include "sound/StrikeRules.h"

#include <algorithm>

namespace zubi {

// Turns letters, server news and the time into the next step for the stream's loop. OnLetters
// compares the hit count with seen_; its Strike is followed by Plan or Cut, which set the
// soundEnd_ that OnTime and NextWake measure from.
void StrikeRules::Ready(const StrikeMailbox::Letters& letters)
{
    seen_ = letters.strikes;
    ready_ = true;
}

StrikeRules::Step StrikeRules::OnLetters(const StrikeMailbox::Letters& letters, SoundClock::time_point now)
{
    if (letters.quit)
        return Step::Quit;
    const bool hit = letters.strikes != seen_;
    // Counted as seen even if dropped below, so it is not played at a later wake; several hits
    // since the last look give one Strike.
    seen_ = letters.strikes;
    if (!hit || !ready_)
        return Step::Wait;
    if (asking_ && now - asked_ > StallLimit)
        return Step::Wait; // silence, rather than a hit the server plays late
    return Step::Strike;
}

StrikePlan StrikeRules::Plan(size_t soundFrames, size_t leadFrames, int rate, SoundClock::time_point now)
{
    const double seconds = static_cast<double>(soundFrames + leadFrames) / std::max(rate, 1);
    StrikePlan plan;
    plan.leadFrames = leadFrames;
    plan.startBy = now + StartLimit;
    plan.end = now + std::chrono::duration_cast<SoundClock::duration>(std::chrono::duration<double>(seconds));
    sounding_ = true;
    soundEnd_ = plan.end;
    return plan;
}

void StrikeRules::Asked(SoundClock::time_point now)
{
    // The oldest unanswered trip counts: asked at 0 and 80 ms, a hit at 110 ms is dropped.
    if (!asking_) {
        asking_ = true;
        asked_ = now;
    }
}

void StrikeRules::Cut(SoundClock::time_point now)
{
    soundEnd_ = std::min(soundEnd_, now);
}

StrikeRules::Step StrikeRules::OnTime(const StrikeMailbox::Letters& letters, SoundClock::time_point now, bool playedOut)
{
    if (letters.quit)
        return Step::Quit;
    // With the end at 500 ms, playedOut is believed from 480; without it, Quiet comes at 1500.
    if (sounding_ && ((playedOut && now >= soundEnd_ - EarlyPlayedOut) || now >= soundEnd_ + QuietAtLatest)) {
        sounding_ = false;
        return Step::Quiet;
    }
    if (!letters.held && now - letters.released >= CloseDelay && now - soundEnd_ >= CloseDelay)
        return Step::Close;
    return Step::Wait;
}

SoundClock::time_point StrikeRules::NextWake(const StrikeMailbox::Letters& letters, SoundClock::time_point now) const
{
    SoundClock::time_point next = SoundClock::time_point::max();
    if (sounding_)
        next = std::min(std::max(soundEnd_ - EarlyPlayedOut, now + PlayedOutCheck), soundEnd_ + QuietAtLatest);
    // The later of the two times, since OnTime closes only when both are CloseDelay old.
    if (!letters.held)
        next = std::min(next, std::max(letters.released, soundEnd_) + CloseDelay);
    return next;
}

} // namespace zubi
