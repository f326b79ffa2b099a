// SleepProbe.h: a control beside each game: a separate process that does nothing but sleep
// 120 ms at a time and note how late it wakes. Late wakes of both it and the game's loop point
// at the machine; late wakes of the loop alone point at the game.
#pragma once

#include <sys/types.h>

#include <vector>

namespace zubi::bench {

class SleepProbe {
public:
    SleepProbe();
    ~SleepProbe(); // Stop
    SleepProbe(const SleepProbe&) = delete;
    SleepProbe& operator=(const SleepProbe&) = delete;

    // Ends the probe and returns how late each of its wakes was, in ms.
    std::vector<double> Stop();

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
};

} // namespace zubi::bench
