// Sleeper.cpp: the thread reads its own scheduler account, before and after.
#include "bench/Sleeper.h"

#include "bench/Clock.h"

#include <algorithm>
#include <fstream>
#include <pthread.h>

namespace zubi::bench {
namespace {

// Sleeps for a fixed period over and over on its own thread, noting how late each wake is, then
// derives the cost from the run time the kernel accounts to that thread. Stop sets the flag and
// joins before copying the figures, since the thread writes them without a lock.
long long ThreadRunNs()
{
    std::ifstream stat("/proc/thread-self/schedstat");
    long long ns = 0;
    stat >> ns;
    return ns;
}

} // namespace

Sleeper::Sleeper(int periodMs)
{
    figures_.periodMs = periodMs;
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "bench-sleeper"); // not one of the game's threads
        const int64_t period = int64_t{figures_.periodMs} * 1'000'000;
        const long long cpu0 = ThreadRunNs();
        const int64_t wall0 = NowNs();
        while (!stop_) {
            const int64_t before = NowNs();
            // The period must stay below 1000 ms, as nanosleep rejects a nanosecond field of a
            // full second.
            timespec d{0, static_cast<long>(period)};
            nanosleep(&d, nullptr);
            figures_.lateMs.push_back(Ms(NowNs() - before - period));
        }
        const double cpu = static_cast<double>(ThreadRunNs() - cpu0);
        // At least 1 is divided by, in case Stop comes before the first wake.
        figures_.microsecondsPerWake = cpu / 1e3 / static_cast<double>(std::max<size_t>(figures_.lateMs.size(), 1));
        figures_.cores = cpu / static_cast<double>(NowNs() - wall0);
    });
}

SleepFigures Sleeper::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    return figures_;
}

} // namespace zubi::bench
