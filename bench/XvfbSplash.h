// XvfbSplash.h: the real game binary's start-up time on a private X display: from fork to its
// splash window mapped, and to the splash's pixels on the X screen.
#pragma once

#include "bench/SplashFigures.h"

#include <string>

namespace zubi::bench {

// Starts its own Xvfb, runs `game` `runs` times in workDir, ends each run and the server.
// An empty method in the result: Xvfb could not be started.
SplashFigures MeasureSplashUnderXvfb(const std::string& game, const std::string& workDir, int runs);

} // namespace zubi::bench
