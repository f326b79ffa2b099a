// PressInjector.cpp: postEvent is the thread-safe way into the main thread's queue; it wakes the
// event dispatcher just as a mouse event from the display connection would.
#include "bench/PressInjector.h"

#include "bench/Clock.h"
#include "bench/ThreadCpu.h"

#include <QCoreApplication>

#include <chrono>
#include <pthread.h>
#include <random>

namespace zubi::bench {

QEvent::Type PressRequest::Kind()
{
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
}

PressInjector::PressInjector(QObject* target, int minMs, int maxMs, uint32_t seed)
    : target_(target), minMs_(minMs), maxMs_(maxMs), seed_(seed)
{
    PressRequest::Kind(); // registered on this thread, before the injector thread uses it
}

PressInjector::~PressInjector()
{
    Stop();
}

void PressInjector::Start()
{
    stop_ = false;
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), InjectorThreadName); // apart from the game's threads in the report
        Run();
    });
}

void PressInjector::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void PressInjector::Run()
{
    std::mt19937 engine(seed_);
    const auto span = static_cast<uint32_t>(maxMs_ - minMs_ + 1);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const int delay = minMs_ + static_cast<int>(engine() % span);
        if (wake_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stop_; }))
            return;
        QCoreApplication::postEvent(target_, new PressRequest(NowNs()));
    }
}

} // namespace zubi::bench
