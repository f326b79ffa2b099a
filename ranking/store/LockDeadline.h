// LockDeadline.h: how long one action of the player waits for other copies of the game, on
// a clock that can be handed in.
#pragma once

#include <chrono>

namespace zubi {

// How long a save, a load or a retry waits in all for other copies' locks. A save takes
// milliseconds; a copy that holds a lock longer is stopped or stuck, and the window thread
// must not wait for it.
inline constexpr std::chrono::milliseconds LockWait{100};

// What the waits run on: the steady clock and a sleep, or a test's own.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual std::chrono::steady_clock::time_point Now() = 0;
    virtual void Pause(std::chrono::milliseconds step) = 0;
};

WaitClock& SteadyClock();

// LockWait from its making on: every lock of one action is waited for within it, so that the
// action waits once, however many locks it takes.
class LockDeadline {
public:
    explicit LockDeadline(WaitClock& clock = SteadyClock());
    // Pauses one short step before the next try of a lock; false once the deadline is past.
    bool PauseBeforeNextTry() const;

private:
    WaitClock* clock_;
    std::chrono::steady_clock::time_point end_;
};

} // namespace zubi
