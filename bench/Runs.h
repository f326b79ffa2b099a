// Runs.h: the benchmark's two programmes: the comparison of the loops, and the memory soak.
#pragma once

#include "bench/Results.h"

#include <string>

namespace zubi::bench {

struct Session;

// Each loop idle, then each with all cores but one busy, then the splash. quick: a few ticks a
// game and one splash run in a child on offscreen, to show that everything runs.
Results RunComparison(Session& session, bool quick, const std::string& selfExe, const std::string& workDir);

SoakResults RunSoak(Session& session, int games, int pressEveryMs);

} // namespace zubi::bench
