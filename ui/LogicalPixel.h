// LogicalPixel.h: mouse positions as the whole logical pixel under the pointer on scaled screens.
#pragma once

#include <cmath>

namespace zubi {

// The logical pixel that holds the device pixel at `logical` (a position in logical pixels,
// as Qt reports it) on a screen of `scale` device pixels per logical pixel: floor(device /
// scale). Every device pixel of a cell thus belongs to that cell, where rounding the
// fractional position would hand its last column to the next one. A little slack absorbs the
// error of Qt's own division.
inline double WholeLogicalPixel(double logical, double scale)
{
    if (!(scale > 0.0) || !std::isfinite(logical))
        return logical;
    constexpr double Slack = 1e-6;
    const double device = std::floor(logical * scale + Slack);
    return std::floor(device / scale + Slack);
}

} // namespace zubi
