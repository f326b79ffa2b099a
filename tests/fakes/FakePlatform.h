// FakePlatform.h: a settable clock and an event step that lets simulated time pass.
#pragma once

#include "core/Ports.h"

#include <functional>
#include <map>
#include <vector>

namespace zubi::test {

class FakeClock final : public MillisecondClock {
public:
    uint32_t Now() override
    {
        ++reads;
        return now;
    }
    uint32_t now = 0;
    int reads = 0;
};

struct ProcessEnded {};

// Each call is one pass of the event step. Events scheduled for a time the wait reaches are
// delivered at that time; otherwise the wait passes in full, as when the wake-up timer fires.
class FakeEvents final : public EventStep {
public:
    explicit FakeEvents(FakeClock& clock) : clock_(clock) {}

    void At(uint32_t time, std::function<void()> event) { events_.emplace(time, std::move(event)); }

    void RunPendingEvents(uint32_t waitMs) override
    {
        waits.push_back(waitMs);
        if (++passes > passLimit)
            throw ProcessEnded{}; // a loop that never ends would hang the test instead
        // Times compare as offsets from now, modulo 2^32, so a test may cross the wrap.
        auto next = events_.end();
        for (auto it = events_.begin(); it != events_.end(); ++it) {
            if (next == events_.end() || it->first - clock_.now < next->first - clock_.now)
                next = it;
        }
        if (next != events_.end() && next->first - clock_.now <= waitMs) {
            clock_.now = next->first;
            auto event = std::move(next->second);
            events_.erase(next);
            event();
            return;
        }
        clock_.now += waitMs + extraDelay;
    }

    [[noreturn]] void EndProcess() override
    {
        ++endCalls;
        throw ProcessEnded{};
    }

    std::vector<uint32_t> waits;
    int passes = 0;
    int passLimit = 1'000'000;
    int endCalls = 0;
    uint32_t extraDelay = 0; // how late the wake-up comes

private:
    FakeClock& clock_;
    std::multimap<uint32_t, std::function<void()>> events_;
};

} // namespace zubi::test
