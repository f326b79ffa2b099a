// Strike.h: a left press on the board at a pixel position.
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

// The board's MouseDown: button 1 is the left button, 2 the right, 4 the middle. Only the left
// one strikes.
void BoardMouseDown(Game& game, int button, float x, float y);

} // namespace zubi
