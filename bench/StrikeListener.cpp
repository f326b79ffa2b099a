// StrikeListener.cpp: a silent buffer is one byte value throughout (zero for the signed and float
// formats, 0x80 for unsigned 8 bit); the strike is the only sound played. The observer runs on
// the audio thread at every buffer, so it reads the clock and takes the lock only for the one
// buffer it times: the game's audio cost is measured, not ours.
#include "bench/StrikeListener.h"

#include "bench/Clock.h"

#include <cstring>
#include <utility>

namespace zubi::bench {

void StrikeListener::Observe(void* self, const uint8_t* buffer, int length)
{
    static_cast<StrikeListener*>(self)->Heard(buffer, length);
}

void StrikeListener::Heard(const uint8_t* stream, int length)
{
    passes_.fetch_add(1, std::memory_order_relaxed);
    // Every byte equal to the next: one value throughout, at memcmp's speed.
    const bool silent = length <= 0 || std::memcmp(stream, stream + 1, length - 1) == 0;
    if (!silent && armed_.load(std::memory_order_relaxed) != 0) {
        const int64_t armed = armed_.exchange(0);
        if (armed != 0) {
            const int64_t now = NowNs();
            std::lock_guard<std::mutex> lock(mutex_);
            latencies_.push_back(Ms(now - armed));
            presses_.push_back(armed);
        }
    }
    quiet_.store(silent, std::memory_order_relaxed);
}

std::vector<double> StrikeListener::TakeLatenciesMs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(latencies_, {});
}

std::vector<int64_t> StrikeListener::TakePressesNs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(presses_, {});
}


} // namespace zubi::bench
