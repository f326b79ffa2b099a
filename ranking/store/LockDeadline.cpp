// LockDeadline.cpp: the steady clock, and the one deadline of an action.
#include "ranking/store/LockDeadline.h"

#include <algorithm>
#include <thread>

namespace zubi {
namespace {

class Steady final : public WaitClock {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
    void Pause(std::chrono::milliseconds step) override { std::this_thread::sleep_for(step); }
};

} // namespace

WaitClock& SteadyClock()
{
    static Steady clock;
    return clock;
}

LockDeadline::LockDeadline(WaitClock& clock) : clock_(&clock), end_(clock.Now() + LockWait) {}

bool LockDeadline::PauseBeforeNextTry() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - clock_->Now());
    if (left <= std::chrono::milliseconds(0))
        return false;
    // Short steps: another copy's save takes milliseconds, and the lock is free between two.
    clock_->Pause(std::min(left, std::chrono::milliseconds(2)));
    return true;
}

} // namespace zubi
