// StrikeVoice.cpp: one voice as a byte copy; the sleep and the wakes go through one mutex and
// one condition variable, never through SDL's device lock.
#include "sound/StrikeVoice.h"

#include <algorithm>
#include <cstring>

namespace zubi {

StrikeVoice::StrikeVoice(uint8_t silence, size_t frameBytes)
    : silence_(silence), frameBytes_(std::max<size_t>(frameBytes, 1))
{
}

void StrikeVoice::Play(VoiceSound sound, size_t leadFrames)
{
    {
        std::lock_guard lock(mutex_);
        if (sound && sound->size() < frameBytes_)
            sound = nullptr; // less than a frame has nothing to play
        // A stop of a silent voice leaves a sleeping mixer asleep.
        silentSent_ = silentSent_ && !sound_ && !sound;
        sound_ = std::move(sound);
        lead_ = sound_ ? leadFrames * frameBytes_ : 0;
        position_ = 0;
    }
    woken_.notify_all();
}

void StrikeVoice::Fill(uint8_t* out, int length)
{
    const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    std::unique_lock lock(mutex_);
    if (!sound_ && silentSent_ && !ending_)
        woken_.wait(lock, [&] { return sound_ || ending_; });
    size_t filled = 0;
    if (sound_) {
        const size_t lead = std::min(lead_, wanted);
        std::memset(out, silence_, lead);
        lead_ -= lead;
        filled = lead;
        const size_t n = std::min(wanted - filled, sound_->size() - position_);
        std::memcpy(out + filled, sound_->data() + position_, n);
        filled += n;
        position_ += n;
        if (position_ == sound_->size())
            sound_ = nullptr;
    }
    if (filled < wanted)
        std::memset(out + filled, silence_, wanted - filled);
    if (filled == 0)
        silentSent_ = true;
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
