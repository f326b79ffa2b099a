// SplashTimer.h: how long the real game binary takes from its start to its splash mapped, and
// to the splash's pixels on the X screen.
#pragma once

#include <string>
#include <vector>

namespace zubi::bench {

struct SplashFigures {
    std::vector<double> shownMs;  // start to the splash's pixels on the screen, one per run
    std::vector<double> mappedMs; // start to the splash window mapped
    int failures = 0;             // runs in which no splash was painted within 10 s
};

// `runs` starts of the game in folder, on a display that no window manager manages yet.
SplashFigures MeasureSplash(const std::string& display, const std::string& folder, int runs);

} // namespace zubi::bench
