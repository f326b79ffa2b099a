// PausedClock.h: a clock for the waits for other copies that moves only while a wait pauses.
#pragma once

#include "ranking/store/LockDeadline.h"

#include <chrono>
#include <utility>

namespace zubi::test {

// A wait for a copy that stays stopped ends at once, having waited its whole deadline; what
// the pauses came to is the wait the player would have seen.
class PausedClock final : public WaitClock {
public:
    std::chrono::steady_clock::time_point Now() override { return now_; }
    void Pause(std::chrono::milliseconds step) override
    {
        now_ += step;
        waited_ += step;
    }
    // What the pauses came to since the last call.
    std::chrono::milliseconds Waited() { return std::exchange(waited_, std::chrono::milliseconds(0)); }

private:
    std::chrono::steady_clock::time_point now_{};
    std::chrono::milliseconds waited_{0};
};

} // namespace zubi::test
