// SpinningEventStep.h: the loop's original pacing, kept here only to compare against: it never
// waits, so the loop polls the counter as fast as the event step returns.
#pragma once

#include "core/Ports.h"

#include <QCoreApplication>

#include <unistd.h>

namespace zubi::bench {

class SpinningEventStep final : public EventStep {
public:
    void RunPendingEvents() override { QCoreApplication::processEvents(); }
    void WaitForEvents(uint32_t) override { QCoreApplication::processEvents(); }
    [[noreturn]] void EndProcess() override { _exit(0); }
};

} // namespace zubi::bench
