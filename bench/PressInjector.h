// PressInjector.h: the player's hand: a thread that asks for a board press at random intervals,
// through the window system's event queue, so that a sleeping loop has to wake up for it.
#pragma once

#include <QEvent>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QObject;

namespace zubi::bench {

// Posted to the presser; postedNs is the moment of the press (CLOCK_MONOTONIC).
class PressRequest final : public QEvent {
public:
    explicit PressRequest(int64_t postedNs) : QEvent(Kind()), postedNs_(postedNs) {}
    static QEvent::Type Kind();
    int64_t PostedNs() const { return postedNs_; }

private:
    int64_t postedNs_;
};

class PressInjector {
public:
    // A press every minMs..maxMs milliseconds, uniformly drawn from seed's sequence.
    PressInjector(QObject* target, int minMs, int maxMs, uint32_t seed);
    ~PressInjector();
    PressInjector(const PressInjector&) = delete;
    PressInjector& operator=(const PressInjector&) = delete;

    void Start();
    void Stop(); // no request is posted after it returns

private:
    void Run();

    QObject* target_;
    int minMs_;
    int maxMs_;
    uint32_t seed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace zubi::bench
