// Scoring.h: what a strike is worth, and so the range of scores a game can reach, which the
// window that shows a score and the ranking read from here.
#pragma once

#include "core/GameState.h"

#include <cstdint>
#include <numeric>

namespace zubi {

inline constexpr int16_t HitBase = 100;  // a hit at the first frame
inline constexpr int16_t FrameCost = 20; // less for every frame the creature has risen or sunk
inline constexpr int16_t MissCost = 30;  // a miss, never below 0

// At most one creature rises a tick, each is struck once at most, for HitBase at most.
inline constexpr int16_t HighestScore = TicksPerGame * HitBase;
// Every score is a multiple of this: what a hit and a miss add or take, and the floor at 0.
inline constexpr int16_t ScoreStep = std::gcd(std::gcd(HitBase, FrameCost), MissCost);

} // namespace zubi
