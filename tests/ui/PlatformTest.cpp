// PlatformTest.cpp: the real counter and event step.
#include "ui/QtPlatform.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zubi {

TEST(SteadyMillisecondClock, NeverRunsBackwards)
{
    SteadyMillisecondClock clock;
    uint32_t last = clock.GetTickCount();
    for (int i = 0; i < 10'000; ++i) {
        const uint32_t now = clock.GetTickCount();
        EXPECT_LT(now - last, 1000u); // modulo 2^32: a backwards step would show as a huge gap
        last = now;
    }
}

TEST(QtEventStep, RunsPendingEventsWithoutWaitingWhenAskedNotTo)
{
    SteadyMillisecondClock clock;
    QtEventStep step(clock);
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    step.RunPendingEvents(0);
    EXPECT_EQ(ran, 1);
}

TEST(QtEventStep, SleepsUntilTheDeadlineInsteadOfPolling)
{
    // Events of its own may end a wait early, as a game loop would then wait again; what
    // matters is that 40 ms pass in a handful of passes, not thousands.
    SteadyMillisecondClock clock;
    QtEventStep step(clock);
    const uint32_t start = clock.GetTickCount();
    int passes = 0;
    uint32_t now = start;
    while (now - start <= 40) {
        step.RunPendingEvents(start + 41 - now);
        now = clock.GetTickCount();
        ++passes;
    }
    EXPECT_LE(passes, 10);
}

TEST(QtEventStep, AStaleReadingReturnsAtOnceInsteadOfOversleeping)
{
    SteadyMillisecondClock clock;
    QtEventStep step(clock);
    clock.GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QElapsedTimer timer;
    timer.start();
    step.RunPendingEvents(250); // 250 ms after a reading taken 300 ms ago lies in the past
    EXPECT_LT(timer.elapsed(), 200) << "a wait counted from now would have slept 250 ms";
}

TEST(QtEventStep, ReturnsWhenAnEventArrivesBeforeTheDeadline)
{
    SteadyMillisecondClock clock;
    QtEventStep step(clock);
    clock.GetTickCount();
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    int passes = 0;
    while (!ran && passes < 100) {
        step.RunPendingEvents(10'000); // hangs until the test's timeout if an event does not end the wait
        ++passes;
    }
    EXPECT_TRUE(ran);
    EXPECT_LE(passes, 3);
}

TEST(QtEventStep, AWaitResumedForTheSameDeadlineWakesAtItAndOneAlreadyReportedReturnsAtOnce)
{
    SteadyMillisecondClock clock;
    QtEventStep step(clock);
    // Never fires in time: it only ends a wait that would otherwise hang.
    QTimer guard;
    guard.start(3000);
    clock.GetTickCount();
    QElapsedTimer timer;
    timer.start();
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    while (!ran)
        step.RunPendingEvents(60); // each pass asks for the same deadline
    while (timer.elapsed() < 55)
        step.RunPendingEvents(60);
    EXPECT_LT(timer.elapsed(), 500) << "the wait resumed for the same deadline did not wake at it";

    // The timer has reported that deadline; asking for it again, from the same stale reading,
    // lies in the past and must not wait for a timer that will not fire again.
    timer.restart();
    step.RunPendingEvents(60);
    EXPECT_LT(timer.elapsed(), 500);
}

} // namespace zubi
