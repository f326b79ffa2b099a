// QtPlatform.cpp: the clock, the event step and the immediate end of the process.
#include "ui/QtPlatform.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace zubi {
namespace {

// Both the counter and the wake-up read this clock, so a deadline on one is exact on the other.
constexpr clockid_t CounterClock = CLOCK_MONOTONIC;

int64_t NowNs()
{
    timespec now{};
    clock_gettime(CounterClock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

uint32_t SteadyMillisecondClock::Now()
{
    lastMs_ = NowNs() / 1'000'000;
    return static_cast<uint32_t>(lastMs_);
}

QtEventStep::QtEventStep(const SteadyMillisecondClock& clock)
    : clock_(clock), timer_(timerfd_create(CounterClock, TFD_NONBLOCK | TFD_CLOEXEC))
{
    fallbackWake_.setSingleShot(true);
    fallbackWake_.setTimerType(Qt::PreciseTimer);
    if (timer_ < 0)
        return; // the fallback wake-up then ends each wait
    wake_ = std::make_unique<QSocketNotifier>(timer_, QSocketNotifier::Read);
    QObject::connect(wake_.get(), &QSocketNotifier::activated, [this] {
        uint64_t expirations = 0;
        if (read(timer_, &expirations, sizeof expirations) > 0)
            armedNs_ = -1;
    });
}

QtEventStep::~QtEventStep()
{
    wake_.reset();
    if (timer_ >= 0)
        close(timer_);
}

void QtEventStep::RunPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventStep::WaitForEvents(uint32_t deadline)
{
    // The deadline as a millisecond of the monotonic clock, counted from the latest reading:
    // the counter reads it from the start of that millisecond on. One already past returns at
    // once, and the caller reads the counter again.
    const int64_t lastMs = clock_.LastReadingMs();
    const auto ahead = static_cast<int32_t>(deadline - static_cast<uint32_t>(lastMs));
    if (ahead <= 0) {
        RunPendingEvents();
        return;
    }
    const int64_t deadlineNs = (lastMs + ahead) * 1'000'000;
    if (timer_ >= 0) {
        // Every pass between two ticks asks for the same deadline; a timer that still holds it,
        // unreported, wakes the step as it is.
        if (deadlineNs != armedNs_) {
            itimerspec at{};
            at.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
            at.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
            if (timerfd_settime(timer_, TFD_TIMER_ABSTIME, &at, nullptr) == 0)
                armedNs_ = deadlineNs;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    // Without the timerfd a Qt timer ends the wait, rounded up to whole milliseconds: it may wake
    // up to a millisecond late, which only stretches that tick. Should it fire inside a modal
    // window opened by an event, it wakes that window's loop once and does nothing else.
    const int64_t leftNs = deadlineNs - NowNs();
    if (leftNs <= 0) {
        RunPendingEvents();
        return;
    }
    fallbackWake_.start(static_cast<int>(std::min<int64_t>((leftNs + 999'999) / 1'000'000, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    fallbackWake_.stop();
}

void QtEventStep::EndProcess()
{
    // No destructors, no atexit handlers, no further events: the game is neither ranked nor
    // saved, exactly as if the process had been killed.
    _exit(0);
}

} // namespace zubi
