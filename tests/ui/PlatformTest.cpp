// PlatformTest.cpp: the real counter and event step, with its timerfd and without one.
#include "ui/QtPlatform.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace zubi {
namespace {

TEST(SteadyMillisecondClock, NeverRunsBackwards)
{
    SteadyMillisecondClock clock;
    uint32_t last = clock.Now();
    for (int i = 0; i < 10'000; ++i) {
        const uint32_t now = clock.Now();
        EXPECT_LT(now - last, 1000u); // modulo 2^32: a backwards step would show as a huge gap
        last = now;
    }
}

// Builds the step while the process has no file descriptor left, so that its timerfd cannot
// be made and the step must wake its waits another way. `exhausted` tells whether the
// descriptors really ran out.
std::unique_ptr<QtEventStep> StepWithoutTimerFd(const SteadyMillisecondClock& clock, bool& exhausted)
{
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    int highest = 2;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(highest + 1);
    setrlimit(RLIMIT_NOFILE, &low);
    std::vector<int> fillers;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    const int probe = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    exhausted = probe < 0 && errno == EMFILE;
    if (probe >= 0)
        close(probe);
    auto step = std::make_unique<QtEventStep>(clock);
    for (int fd : fillers)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    return step;
}

enum class Wake { TimerFd, NoTimerFd };

void PrintTo(Wake wake, std::ostream* out)
{
    *out << (wake == Wake::TimerFd ? "with its timerfd" : "without a timerfd");
}

class QtEventStepTest : public ::testing::TestWithParam<Wake> {
protected:
    void SetUp() override
    {
        if (GetParam() == Wake::TimerFd) {
            step = std::make_unique<QtEventStep>(clock);
            return;
        }
        bool exhausted = false;
        step = StepWithoutTimerFd(clock, exhausted);
        ASSERT_TRUE(exhausted) << "the timerfd could still be made";
    }

    SteadyMillisecondClock clock;
    std::unique_ptr<QtEventStep> step;
};

INSTANTIATE_TEST_SUITE_P(Wakes, QtEventStepTest, ::testing::Values(Wake::TimerFd, Wake::NoTimerFd),
                         [](const auto& info) { return info.param == Wake::TimerFd ? "TimerFd" : "NoTimerFd"; });

TEST_P(QtEventStepTest, RunsPendingEventsWithoutWaitingWhenAskedNotTo)
{
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    step->RunPendingEvents();
    EXPECT_EQ(ran, 1);
}

// Events of its own may end a wait early, as a game loop would then wait again; what matters
// is that 40 ms pass in a handful of passes, not the thousands of a step that does not wait.
// A slower machine only makes fewer passes.
TEST_P(QtEventStepTest, SleepsUntilTheDeadlineInsteadOfPolling)
{
    const uint32_t start = clock.Now();
    int passes = 0;
    uint32_t now = start;
    while (now - start <= 40) {
        step->WaitForEvents(start + 41);
        now = clock.Now();
        ++passes;
    }
    EXPECT_LE(passes, 10);
}

TEST_P(QtEventStepTest, AStaleReadingReturnsAtOnceInsteadOfOversleeping)
{
    const uint32_t reading = clock.Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QElapsedTimer timer;
    timer.start();
    step->WaitForEvents(reading + 250); // 250 ms after a reading taken 300 ms ago lies in the past
    EXPECT_LT(timer.elapsed(), 200) << "a wait counted from now would have slept 250 ms";
    timer.restart();
    step->WaitForEvents(clock.Now() - 5);
    EXPECT_LT(timer.elapsed(), 200) << "a deadline behind the counter has passed, it is not 2^32 ms away";
}

TEST_P(QtEventStepTest, ReturnsWhenAnEventArrivesBeforeTheDeadline)
{
    const uint32_t reading = clock.Now();
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    int passes = 0;
    while (!ran && passes < 100) {
        step->WaitForEvents(reading + 10'000); // hangs until the test's timeout if an event does not end the wait
        ++passes;
    }
    EXPECT_TRUE(ran);
    EXPECT_LE(passes, 3);
}

TEST_P(QtEventStepTest, AWaitResumedForTheSameDeadlineWakesAtItAndOneAlreadyReportedReturnsAtOnce)
{
    QtEventStep& step = *this->step;
    // Never fires in time: it only ends a wait that would otherwise hang.
    QTimer guard;
    guard.start(3000);
    const uint32_t deadline = clock.Now() + 60;
    QElapsedTimer timer;
    timer.start();
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    while (!ran)
        step.WaitForEvents(deadline); // each pass asks for the same deadline
    while (timer.elapsed() < 55)
        step.WaitForEvents(deadline);
    EXPECT_LT(timer.elapsed(), 500) << "the wait resumed for the same deadline did not wake at it";

    // The timer has reported that deadline; asking for it again, from the same stale reading,
    // lies in the past and must not wait for a timer that will not fire again.
    timer.restart();
    step.WaitForEvents(deadline);
    EXPECT_LT(timer.elapsed(), 500);
}

} // namespace
} // namespace zubi
