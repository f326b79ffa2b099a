// SplashChild.h: the splash's start-up time without a display: a child process that starts as
// main does on Qt's offscreen platform and reports the splash's first paint.
#pragma once

#include "bench/SplashFigures.h"

#include <string>

namespace zubi::bench {

inline constexpr const char* SplashChildOption = "--splash-child";

// In the parent: forks and execs selfExe with SplashChildOption, `runs` times.
SplashFigures MeasureSplashInChild(const std::string& selfExe, int runs);

// In the child: QApplication, the application font and icon as main sets them, then the
// splash; writes CLOCK_MONOTONIC ns at its first paint event to stdout and ends.
int RunSplashChild(int argc, char** argv);

} // namespace zubi::bench
