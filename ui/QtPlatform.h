// QtPlatform.h: the real millisecond counter and event step, on Qt's event loop.
#pragma once

#include "core/Ports.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace zubi {

// Milliseconds of the monotonic clock, truncated to 32 bits so that it wraps like the counter
// the game was written for.
class SteadyMillisecondClock final : public MillisecondClock {
public:
    uint32_t Now() override;
    // The millisecond of the latest reading, unwrapped: a 32-bit reading near it names one
    // millisecond of the monotonic clock.
    int64_t LastReadingMs() const { return lastMs_; }

private:
    int64_t lastMs_ = 0;
};

// Runs pending events; waiting for a deadline, sleeps in the event loop until an event arrives
// or a one-shot timer wakes it at the very millisecond at which the counter reads the deadline.
// A timer armed for "so many ms from now" would wake up to a millisecond late, and a repeating
// timer keeps its own schedule and fires inside modal windows; this one is armed afresh for
// every deadline, at an absolute time on the counter's own clock. Only when that timer cannot
// be made (no file descriptor left) does a one-shot Qt timer wake the wait instead.
class QtEventStep final : public EventStep {
public:
    explicit QtEventStep(const SteadyMillisecondClock& clock);
    ~QtEventStep() override;
    QtEventStep(const QtEventStep&) = delete;
    QtEventStep& operator=(const QtEventStep&) = delete;

    void RunPendingEvents() override;
    void WaitForEvents(uint32_t deadline) override;
    [[noreturn]] void EndProcess() override;

private:
    const SteadyMillisecondClock& clock_;
    int timer_ = -1; // a timerfd on the counter's clock
    int64_t armedNs_ = -1; // the deadline the timer holds and has not yet reported; -1: none
    std::unique_ptr<QSocketNotifier> wake_;
    QTimer fallbackWake_; // armed for each wait when there is no timerfd
};

} // namespace zubi
