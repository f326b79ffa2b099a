// Strike.h: a strike at a pixel position of the board, the rule behind a left press.
#pragma once

// The build, not a habit, keeps the door: only the core's library and its own tests define this.
#ifndef ZUBI_CORE_INSIDE
#error "core/inside/ is private to the core: other layers enter through core/GameControl.h"
#endif

#include "core/Game.h"
#include "core/Scoring.h"

namespace zubi {

inline constexpr uint8_t StruckSpeed = 10; // a struck creature's animation speed

// Hits or misses the cell under (x, y), board pixels. Counts nothing while the game is not
// running or the time is out, and nothing for a position off the board (BoardPixels square).
void Strike(Game& game, float x, float y);

} // namespace zubi
