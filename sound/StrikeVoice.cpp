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

void StrikeVoice::Play(VoiceSound sound, bool loop)
{
    {
        std::lock_guard lock(mutex_);
        // A sound shorter than one frame has nothing to play, and would loop on nothing.
        if (sound && sound->size() < frameBytes_)
            sound = nullptr;
        // A stop of a silent voice leaves a sleeping mixer asleep.
        silentSent_ = silentSent_ && !sound_ && !sound;
        sound_ = std::move(sound);
        position_ = 0;
        loop_ = loop;
    }
    changed_.notify_all();
}

void StrikeVoice::WaitUntilSilent()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return Silent(); });
}

void StrikeVoice::Fill(uint8_t* out, int length)
{
    const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    MixObserver observer = nullptr;
    void* context = nullptr;
    bool finished = false;
    {
        std::unique_lock lock(mutex_);
        if (Silent() && silentSent_ && !ending_) {
            sleeping_ = true;
            changed_.wait(lock, [&] { return !Silent() || ending_; });
            sleeping_ = false;
        }
        size_t filled = 0;
        while (sound_ && filled < wanted) {
            const size_t n = std::min(wanted - filled, sound_->size() - position_);
            std::memcpy(out + filled, sound_->data() + position_, n);
            filled += n;
            position_ += n;
            if (position_ == sound_->size()) {
                position_ = 0;
                if (!loop_) {
                    sound_ = nullptr;
                    finished = true;
                }
            }
        }
        if (filled < wanted)
            std::memset(out + filled, silence_, wanted - filled);
        if (filled == 0)
            silentSent_ = true;
        observer = observer_;
        context = observerContext_;
    }
    if (finished)
        changed_.notify_all();
    if (observer)
        observer(context, out, static_cast<int>(wanted));
}

bool StrikeVoice::WaitToEnd(std::chrono::milliseconds linger)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return Silent() || interrupted_; });
    changed_.wait_for(lock, linger, [&] { return interrupted_; });
    if (interrupted_) {
        interrupted_ = false;
        return false;
    }
    ending_ = true;
    lock.unlock();
    changed_.notify_all();
    return true;
}

void StrikeVoice::Interrupt()
{
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    changed_.notify_all();
}

void StrikeVoice::EndSleeping()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
}

void StrikeVoice::SetObserver(MixObserver observer, void* context)
{
    std::lock_guard lock(mutex_);
    observer_ = observer;
    observerContext_ = context;
}

bool StrikeVoice::Quiet() const
{
    std::lock_guard lock(mutex_);
    return sleeping_ && Silent();
}

} // namespace zubi
