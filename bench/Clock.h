// Clock.h: the benchmark's clocks: monotonic wall time and the CPU time of this process alone.
#pragma once

#include <cstdint>
#include <ctime>

namespace zubi::bench {

// CLOCK_MONOTONIC, the clock under std::chrono::steady_clock and so under the game's own
// counter; every process of the machine reads the same one, so a child's reading compares.
inline int64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Every thread of this process (the game's and the audio thread), none of its children: the
// load generators are separate processes so that they never count here.
inline int64_t ProcessCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

} // namespace zubi::bench
