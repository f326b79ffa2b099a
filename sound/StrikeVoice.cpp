// StrikeVoice.cpp: one voice as a byte copy under one mutex, held only for a copy or a swap of
// pointers; a sleep and its wakes go through one condition variable, never through a library's
// own lock.
#include "sound/StrikeVoice.h"

#include <algorithm>
#include <cstring>

namespace zubi {

StrikeVoice::StrikeVoice(WhenSilent whenSilent) : whenSilent_(whenSilent) {}

void StrikeVoice::SetFormat(uint8_t silence, size_t frameBytes)
{
    {
        std::lock_guard lock(mutex_);
        silence_ = silence;
        frameBytes_ = std::max<size_t>(frameBytes, 1);
        sound_ = nullptr;
        lead_ = 0;
    }
    woken_.notify_all();
}

void StrikeVoice::Play(VoiceSound sound, size_t leadFrames, SoundClock::time_point startBy)
{
    {
        std::lock_guard lock(mutex_);
        if (sound && sound->size() < frameBytes_)
            sound = nullptr; // less than a frame has nothing to play
        // A stop of a silent voice leaves a sleeping fill asleep.
        silentSent_ = silentSent_ && !sound_ && !sound;
        sound_ = std::move(sound);
        lead_ = sound_ ? leadFrames * frameBytes_ : 0;
        position_ = 0;
        started_ = false;
        startBy_ = startBy;
    }
    woken_.notify_all();
}

size_t StrikeVoice::FillLocked(uint8_t* out, size_t bytes, SoundClock::time_point now)
{
    if (sound_ && !started_ && now > startBy_)
        sound_ = nullptr; // the device came too late for this hit: dropped, never played late
    size_t filled = 0;
    if (sound_) {
        started_ = true;
        const size_t lead = std::min(lead_, bytes);
        std::memset(out, silence_, lead);
        lead_ -= lead;
        filled = lead;
        const size_t n = std::min(bytes - filled, sound_->size() - position_);
        std::memcpy(out + filled, sound_->data() + position_, n);
        filled += n;
        position_ += n;
        if (position_ == sound_->size())
            sound_ = nullptr;
    }
    std::memset(out + filled, silence_, bytes - filled);
    if (filled == 0)
        silentSent_ = true;
    return filled;
}

StrikeVoice::Filled StrikeVoice::FillFrames(uint8_t* out, size_t capacity, size_t frames, SoundClock::time_point now)
{
    std::lock_guard lock(mutex_);
    size_t whole = capacity / frameBytes_;
    if (frames > 0)
        whole = std::min(whole, frames);
    const size_t bytes = whole * frameBytes_;
    const size_t sounded = FillLocked(out, bytes, now);
    return {bytes, sounded, frameBytes_};
}

void StrikeVoice::Fill(uint8_t* out, int length, SoundClock::time_point now)
{
    const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    std::unique_lock lock(mutex_);
    if (whenSilent_ == WhenSilent::Sleeps && !sound_ && silentSent_ && !ending_)
        woken_.wait(lock, [&] { return sound_ || ending_; });
    FillLocked(out, wanted, now);
}

void StrikeVoice::EndSleeping()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    woken_.notify_all();
}

bool StrikeVoice::Silent() const
{
    std::lock_guard lock(mutex_);
    return !sound_;
}

} // namespace zubi
