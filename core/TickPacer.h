// TickPacer.h: when the next tick is due, from two readings of the wrapping millisecond counter.
#pragma once

#include <cstdint>

namespace zubi {

inline constexpr uint32_t TickIntervalMs = 120;

// Milliseconds from `since` to `now`; the difference modulo 2^32 keeps it right across the wrap.
constexpr uint32_t ElapsedMs(uint32_t since, uint32_t now) { return now - since; }

// A tick is due once more than the interval has passed.
constexpr bool TickDue(uint32_t lastTick, uint32_t now) { return ElapsedMs(lastTick, now) > TickIntervalMs; }

// How long the event step may wait for events before the next tick falls due; 0 when it is due.
constexpr uint32_t WaitBeforeNextTick(uint32_t lastTick, uint32_t now)
{
    const uint32_t elapsed = ElapsedMs(lastTick, now);
    return elapsed > TickIntervalMs ? 0 : TickIntervalMs + 1 - elapsed;
}

} // namespace zubi
