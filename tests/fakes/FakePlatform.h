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
// delivered at that time; otherwise the wait passes in full to its deadline, as when the
// wake-up timer fires (extraDelay later).
class FakeEvents final : public EventStep {
public:
    explicit FakeEvents(FakeClock& clock) : clock_(clock) {}

    void At(uint32_t time, std::function<void()> event) { events_.emplace(time, std::move(event)); }

    void RunPendingEvents() override { Pass(0); }
    void WaitForEvents(uint32_t deadline) override
    {
        // A deadline behind the clock has passed: no wait.
        const auto ahead = static_cast<int32_t>(deadline - clock_.now);
        Pass(ahead > 0 ? static_cast<uint32_t>(ahead) : 0);
    }

    [[noreturn]] void EndProcess() override
    {
        ++endCalls;
        throw ProcessEnded{};
    }

    std::vector<uint32_t> waits; // of every pass, from the clock's reading at its start
    int passes = 0;
    int passLimit = 1'000'000;
    int endCalls = 0;
    uint32_t extraDelay = 0; // how late the wake-up comes

private:
    void Pass(uint32_t waitMs)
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

    FakeClock& clock_;
    std::multimap<uint32_t, std::function<void()>> events_;
};

} // namespace zubi::test
