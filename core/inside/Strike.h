// Strike.h: a strike at a pixel position of the board, the rule behind a left press.
#pragma once

#include "core/Game.h"

namespace zubi {

inline constexpr int16_t HitBase = 100;
inline constexpr int16_t FrameCost = 20;
inline constexpr int16_t MissCost = 30;
inline constexpr uint8_t StruckSpeed = 10; // a struck creature's animation speed

// Hits or misses the cell under (x, y), board pixels. Counts nothing while the game is not
// running or the time is out, and nothing for a position off the board (BoardPixels square).
void Strike(Game& game, float x, float y);

} // namespace zubi
