// ObservedEventStep.h: the loop's event step as the benchmark sees it: every call goes on to
// the step under test, and the start of every tick is noted on the way.
#pragma once

#include "core/GameState.h"
#include "core/Ports.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zubi::bench {

class ObservedEventStep final : public EventStep {
public:
    // idle serves the calls made while no game is observed.
    explicit ObservedEventStep(EventStep& idle) : idle_(idle), inner_(&idle) {}

    // From now on, calls go to `inner` and the ticks of `state`'s loop are noted. After
    // `tickLimit` ticks (0: no limit) onLimit runs inside the event step, as a menu command would.
    void Begin(const GameState& state, EventStep& inner, int tickLimit, std::function<void()> onLimit);
    void End();

    void RunPendingEvents() override;
    void WaitForEvents(uint32_t deadline) override;
    [[noreturn]] void EndProcess() override;

    // CLOCK_MONOTONIC ns at which each tick started, and how long each tick's own work took.
    const std::vector<int64_t>& TickStarts() const { return tickStarts_; }
    const std::vector<int64_t>& TickWork() const { return tickWork_; }
    // How long after the millisecond at which each tick fell due it started, in ns.
    const std::vector<int64_t>& TickLateness() const { return tickLateness_; }
    int Steps() const { return steps_; } // event steps since Begin

private:
    void Observe(); // a tick begun since the last step is counted at this one
    EventStep& idle_;
    EventStep* inner_;
    const GameState* state_ = nullptr;
    uint32_t seenTickTime_ = 0;
    bool loopEntered_ = false;
    int64_t lastReturn_ = 0;
    int tickLimit_ = 0;
    int steps_ = 0;
    std::function<void()> onLimit_;
    std::vector<int64_t> tickStarts_;
    std::vector<int64_t> tickWork_;
    std::vector<int64_t> tickLateness_;
};

} // namespace zubi::bench
