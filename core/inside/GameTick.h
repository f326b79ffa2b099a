// GameTick.h: one tick of the game, and the two side-panel writers that the core uses.
#pragma once

// The build, not a habit, keeps the door: only the core's library and its own tests define this.
#ifndef ZUBI_CORE_INSIDE
#error "core/inside/ is private to the core: other layers enter through core/GameControl.h"
#endif

#include "core/Game.h"

namespace zubi {

inline constexpr int32_t ChargeThreshold = 10;

// A tick's spawn chance is SpawnChancePerTick for every tick already counted, plus the level's
// bonus. A new creature's speed is BaseSpeed plus the level's bonus, plus a random share of one
// step for every TicksPerSpeedStep ticks counted: the game grows busier and faster.
inline constexpr double SpawnChancePerTick = 0.00453;
inline constexpr double BaseSpeed = 1.0;
inline constexpr double TicksPerSpeedStep = 20.0;

// Advances every occupied hole, presents the board, then, while time remains, may spawn a
// creature and counts down; at time out with an empty board it ends the game and ranks it.
void GameTick(Game& game);

// Advances and draws every occupied hole row by row, then presents the board once.
void AdvanceHoles(Game& game);

void ShowScore(Game& game);
void ShowTimeOut(Game& game);

} // namespace zubi
