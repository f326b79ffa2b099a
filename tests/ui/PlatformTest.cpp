// PlatformTest.cpp: the real counter and event step.
#include "ui/QtPlatform.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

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
    QtEventStep step;
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    step.RunPendingEvents(0);
    EXPECT_EQ(ran, 1);
}

TEST(QtEventStep, WaitsForTheDeadlineWhenNothingHappens)
{
    QtEventStep step;
    QElapsedTimer timer;
    timer.start();
    step.RunPendingEvents(40);
    EXPECT_GE(timer.elapsed(), 39) << "it slept in the event loop instead of returning at once";
}

TEST(QtEventStep, ReturnsWhenAnEventArrivesBeforeTheDeadline)
{
    QtEventStep step;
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

} // namespace zubi
