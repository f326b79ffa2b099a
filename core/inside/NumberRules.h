// NumberRules.h: the rounding the game's arithmetic relies on.
#pragma once

// The build, not a habit, keeps the door: only the core's library and its own tests define this.
#ifndef ZUBI_CORE_INSIDE
#error "core/inside/ is private to the core: other layers enter through core/GameControl.h"
#endif

#include <cmath>

namespace zubi {

// Nearest whole number, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace zubi
