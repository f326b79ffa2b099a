// HitRate.h: the share of the game's board clicks that struck, in whole percent.
#pragma once

#include <cstdint>

namespace zubi {

struct FinishedGame;

// 0 without clicks; else the integer part of hits / clicks * 100, where the quotient and
// the product are each rounded to single precision (53 of 100 give 52, not 53).
int16_t HitRate(const FinishedGame& game);

} // namespace zubi
