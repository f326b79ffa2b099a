// WakeCost.cpp: the thread reads its own scheduler account, before and after.
#include "bench/WakeCost.h"

#include "bench/Clock.h"

#include <ctime>
#include <fstream>
#include <thread>

namespace zubi::bench {
namespace {

// Reads the CPU time of whichever thread calls it, so both readings are taken inside the measured
// thread.
long long ThreadRunNs()
{
    std::ifstream stat("/proc/thread-self/schedstat");
    long long ns = 0;
    stat >> ns;
    return ns;
}

} // namespace

WakeCost MeasureWakeCost(int periodMs, int wakes)
{
    WakeCost cost;
    cost.periodMs = periodMs;
    // Joining at once keeps the captured references valid and has cost filled in before it is
    // returned.
    std::thread([&] {
        const long long cpu0 = ThreadRunNs();
        const int64_t wall0 = NowNs();
        for (int i = 0; i < wakes; ++i) {
            // The whole period goes into the nanosecond field, which must stay below one second:
            // periodMs is at most 999.
            timespec d{0, static_cast<long>(periodMs) * 1'000'000};
            nanosleep(&d, nullptr);
        }
        const long long cpu1 = ThreadRunNs();
        const int64_t wall1 = NowNs();
        cost.microsecondsPerWake = static_cast<double>(cpu1 - cpu0) / 1e3 / wakes;
        cost.cores = static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0);
    }).join();
    return cost;
}

} // namespace zubi::bench
