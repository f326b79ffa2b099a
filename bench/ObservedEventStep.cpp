// ObservedEventStep.cpp: a tick is seen as a new LastTickTime at the next event step.
//
// One pass of the loop is: the event step returns, the counter is read, maybe a tick runs, then
// the next event step is entered. So a tick started when the step before it returned, and its
// work lasted until the next step was entered; LastTickTime tells which passes ticked, also the
// time-out ticks that no longer count down.
#include "bench/ObservedEventStep.h"

#include "bench/Clock.h"
#include "core/TickPacer.h"

#include <cstdlib>

namespace zubi::bench {

void ObservedEventStep::Begin(const GameState& state, EventStep& inner, int tickLimit, std::function<void()> onLimit)
{
    state_ = &state;
    inner_ = &inner;
    seenTickTime_ = state.LastTickTime;
    loopEntered_ = false;
    lastReturn_ = NowNs();
    tickLimit_ = tickLimit;
    onLimit_ = std::move(onLimit);
    steps_ = 0;
    tickStarts_.clear();
    tickWork_.clear();
    tickLateness_.clear();
    tickStarts_.reserve(256);
    tickWork_.reserve(256);
}

void ObservedEventStep::End()
{
    state_ = nullptr;
    inner_ = &idle_;
    onLimit_ = nullptr;
}

void ObservedEventStep::RunPendingEvents()
{
    Observe();
    inner_->RunPendingEvents();
    lastReturn_ = NowNs();
}

void ObservedEventStep::WaitForEvents(uint32_t deadline)
{
    Observe();
    inner_->WaitForEvents(deadline);
    lastReturn_ = NowNs();
}

void ObservedEventStep::Observe()
{
    const int64_t entered = NowNs();
    ++steps_;
    if (state_ && state_->LastTickTime != seenTickTime_) {
        const uint32_t dueMs = NextTickDue(seenTickTime_);
        seenTickTime_ = state_->LastTickTime;
        if (!loopEntered_) {
            loopEntered_ = true; // the loop's own start reads the counter too: not a tick
        } else {
            tickStarts_.push_back(lastReturn_);
            tickWork_.push_back(entered - lastReturn_);
            // The counter is the monotonic clock's milliseconds cut to 32 bits.
            const auto startMs = static_cast<uint32_t>(lastReturn_ / 1'000'000);
            const int64_t intoMs = lastReturn_ % 1'000'000;
            tickLateness_.push_back(static_cast<int32_t>(startMs - dueMs) * int64_t{1'000'000} + intoMs);
            if (tickLimit_ > 0 && static_cast<int>(tickStarts_.size()) == tickLimit_ && onLimit_)
                onLimit_();
        }
    }
}

void ObservedEventStep::EndProcess()
{
    inner_->EndProcess();
    std::abort(); // a step that failed to end the process must not let the game go on
}

} // namespace zubi::bench
