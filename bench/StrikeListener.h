// StrikeListener.h: listens to the mixer's output for the first buffer that carries the strike
// sound after a press, on the mixer's post-mix hook.
#pragma once

#include <SDL_stdinc.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zubi::bench {

class StrikeListener {
public:
    StrikeListener() = default;
    ~StrikeListener();
    StrikeListener(const StrikeListener&) = delete;
    StrikeListener& operator=(const StrikeListener&) = delete;

    // Takes the post-mix hook of the open mixer; false when the mixer is not open.
    bool Attach();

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
    long TakePasses() { return passes_.exchange(0); }

private:
    static void PostMix(void* self, Uint8* stream, int length);
    void Heard(const Uint8* stream, int length);

    bool attached_ = false;
    std::atomic<int64_t> armed_{0};
    std::atomic<bool> quiet_{true};
    std::atomic<long> passes_{0};
    std::mutex mutex_;
    std::vector<double> latencies_;
};

} // namespace zubi::bench
