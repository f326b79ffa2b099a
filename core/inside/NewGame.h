// NewGame.h: the reset of the game state at the start of every game; only the start command
// runs it.
#pragma once

// The build, not a habit, keeps the door: only the core's library and its own tests define this.
#ifndef ZUBI_CORE_INSIDE
#error "core/inside/ is private to the core: other layers enter through core/GameControl.h"
#endif

#include "core/GameState.h"

namespace zubi {

class BoardDisplay;
class RandomSource;

// Seeds the random source, clears the counters and the board and draws the empty board. Leaves
// Level, ActiveHoles, LastTickTime and every label alone.
void NewGame(GameState& state, BoardDisplay& board, RandomSource& random);

} // namespace zubi
