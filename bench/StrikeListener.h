// StrikeListener.h: listens to the strike device's output for the first buffer that carries the
// strike sound after a press.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zubi::bench {

class StrikeListener {
public:
    StrikeListener() = default;
    StrikeListener(const StrikeListener&) = delete;
    StrikeListener& operator=(const StrikeListener&) = delete;

    // A mix observer of the strike device; context is the listener.
    static void Observe(void* self, const uint8_t* buffer, int length);

    // True when the last mixed buffer was silence: a strike sound started now is the next
    // thing the listener hears, so a press may be timed.
    bool Quiet() const { return quiet_.load(); }
    // The press at pressNs (CLOCK_MONOTONIC) is expected to start the sound; Disarm when it
    // did not.
    void Arm(int64_t pressNs) { armed_.store(pressNs); }
    void Disarm() { armed_.store(0); }

    // Milliseconds from each armed press to the mixing of the first buffer that was not
    // silence, and the number of mixer passes; both since the last call.
    std::vector<double> TakeLatenciesMs();
    // The presses behind those latencies, for matching them in a recording.
    std::vector<int64_t> TakePressesNs();
    long TakePasses() { return passes_.exchange(0); }

private:
    void Heard(const uint8_t* stream, int length);

    std::atomic<int64_t> armed_{0};
    std::atomic<bool> quiet_{true};
    std::atomic<long> passes_{0};
    std::mutex mutex_;
    std::vector<double> latencies_;
    std::vector<int64_t> presses_;
};

} // namespace zubi::bench
