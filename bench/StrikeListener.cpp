// StrikeListener.cpp: silence is all-zero bytes, since the mixer runs a signed format (its
// device is opened without allowing a format change); the strike is the only sound played.
// The hook runs on the audio thread at every pass, so it reads the clock and takes the lock
// only for the one buffer it times: the game's audio cost is measured, not ours.
#include "bench/StrikeListener.h"

#include "bench/Clock.h"

#include <SDL_mixer.h>

#include <cstring>
#include <utility>

namespace zubi::bench {

StrikeListener::~StrikeListener()
{
    if (attached_)
        Mix_SetPostMix(nullptr, nullptr);
}

bool StrikeListener::Attach()
{
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || !SDL_AUDIO_ISSIGNED(format))
        return false;
    Mix_SetPostMix(&StrikeListener::PostMix, this);
    attached_ = true;
    return true;
}

void StrikeListener::PostMix(void* self, Uint8* stream, int length)
{
    static_cast<StrikeListener*>(self)->Heard(stream, length);
}

void StrikeListener::Heard(const Uint8* stream, int length)
{
    passes_.fetch_add(1, std::memory_order_relaxed);
    // Zero first byte and every byte equal to the next: all zero, at memcmp's speed.
    const bool silent = length <= 0 || (stream[0] == 0 && std::memcmp(stream, stream + 1, length - 1) == 0);
    if (!silent && armed_.load(std::memory_order_relaxed) != 0) {
        const int64_t armed = armed_.exchange(0);
        if (armed != 0) {
            const int64_t now = NowNs();
            std::lock_guard<std::mutex> lock(mutex_);
            latencies_.push_back(Ms(now - armed));
        }
    }
    quiet_.store(silent, std::memory_order_relaxed);
}

std::vector<double> StrikeListener::TakeLatenciesMs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(latencies_, {});
}


} // namespace zubi::bench
