// SplashFigures.h: how long a fresh process takes to show the splash, and how it was measured.
#pragma once

#include <string>
#include <vector>

namespace zubi::bench {

struct SplashFigures {
    std::string method;           // empty: not measured
    std::vector<double> shownMs;  // fork to the splash's first paint, one per run
    std::vector<double> mappedMs; // fork to the splash window mapped (X only)
    int failures = 0;             // runs in which no splash appeared in time
};

} // namespace zubi::bench
