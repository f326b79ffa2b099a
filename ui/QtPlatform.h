// QtPlatform.h: the real millisecond counter and event step, on Qt's event loop.
#pragma once

#include "core/Ports.h"

#include <QTimer>

namespace zubi {

// Milliseconds of a monotonic clock, truncated to 32 bits so that it wraps like the counter
// the game was written for.
class SteadyMillisecondClock final : public MillisecondClock {
public:
    uint32_t GetTickCount() override;
};

// Runs pending events; with a wait, sleeps in the event loop until an event arrives or a
// precise single-shot timer wakes it at the tick deadline. A repeating timer would keep its
// own schedule and fire inside modal windows; this one is armed afresh for every wait.
class QtEventStep final : public EventStep {
public:
    QtEventStep();
    void RunPendingEvents(uint32_t waitMs) override;
    [[noreturn]] void EndProcess() override;

private:
    QTimer wake_;
};

} // namespace zubi
