// Sleeper.h: a control beside the game: a thread that does nothing but sleep, noting how late it
// wakes and what its wakes cost. Late wakes of both it and the game's loop point at the machine;
// late wakes of the loop alone point at the game.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace zubi::bench {

struct SleepFigures {
    int periodMs = 0;
    std::vector<double> lateMs;     // past each wake's due time
    double microsecondsPerWake = 0; // CPU the kernel accounts to the thread, per wake
    double cores = 0;               // the same at that period
};

class Sleeper {
public:
    explicit Sleeper(int periodMs); // starts sleeping
    ~Sleeper() { Stop(); }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;
    SleepFigures Stop();

private:
    std::atomic<bool> stop_{false};
    SleepFigures figures_;
    std::thread thread_;
};

} // namespace zubi::bench
