// TickPacer.h: when the next tick is due, from the time since the last one on the wrapping
// millisecond counter. The game loop decides with these and nothing else.
#pragma once

#include <cstdint>

namespace zubi {

inline constexpr uint32_t TickIntervalMs = 120;

// Milliseconds from `since` to `now`; the difference modulo 2^32 keeps it right across the wrap.
constexpr uint32_t ElapsedMs(uint32_t since, uint32_t now) { return now - since; }

// A tick is due once more than the interval has passed since the last.
constexpr bool TickDue(uint32_t elapsedMs) { return elapsedMs > TickIntervalMs; }

// The first counter reading at which the tick after the one at `lastTickTime` is due: what the
// event step may wait for.
constexpr uint32_t NextTickDue(uint32_t lastTickTime) { return lastTickTime + TickIntervalMs + 1; }

} // namespace zubi
