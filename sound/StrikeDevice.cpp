// StrikeDevice.cpp: open on the window thread, close on a helper thread, one at a time.
#include "sound/StrikeDevice.h"

#include "sound/SdlAudioUse.h"

#include <SDL.h>

#include <algorithm>

namespace zubi {

StrikeDevice::StrikeDevice(const AudioFormat& wanted) : wanted_(wanted) {}

StrikeDevice::~StrikeDevice()
{
    if (voice_)
        voice_->Interrupt(); // a closer waiting for a loop gives up; the device is ours again
    JoinCloser();
    if (open_) {
        voice_->EndSleeping();
        Close();
    }
}

void StrikeDevice::SetObserver(MixObserver observer, void* context)
{
    observer_ = observer;
    observerContext_ = context;
    if (voice_)
        voice_->SetObserver(observer, context);
}

bool StrikeDevice::Acquire()
{
    if (holders_++ > 0)
        return open_;
    if (closer_.joinable()) {
        voice_->Interrupt(); // still waiting for silence: it gives up and the device stays open
        JoinCloser();
    }
    if (!open_)
        open_ = Open();
    return open_;
}

void StrikeDevice::Release()
{
    if (holders_ == 0 || --holders_ > 0 || !open_)
        return;
    closer_ = std::thread([this] {
        // Closing blocks for up to seconds on PulseAudio, and a reopen must wait for it; a
        // resume or the next game soon after is far more common than a long rest, so the
        // device is kept a little before it closes.
        if (!voice_->WaitToEnd(CloseDelay))
            return; // held again before the sound ended
        Close();
    });
}

void StrikeDevice::WaitForClose()
{
    JoinCloser();
}

void StrikeDevice::JoinCloser()
{
    if (closer_.joinable())
        closer_.join();
}

bool StrikeDevice::Open()
{
    std::lock_guard lock(SdlAudioLock());
    if (!StartSdlAudio())
        return false;
    SDL_AudioSpec want{};
    want.freq = wanted_.frequency;
    want.format = wanted_.sampleFormat;
    want.channels = static_cast<Uint8>(wanted_.channels);
    want.samples = static_cast<Uint16>(std::clamp(wanted_.bufferFrames, MinBufferFrames, MaxBufferFrames));
    want.callback = &StrikeDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The voice is copied, not converted: SDL must hand us its own format, or it would run a
    // converter of its own on every buffer. The buffer size stays exactly as asked.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE |
                                  SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id_ == 0) {
        StopSdlAudio();
        return false;
    }
    CountSdlAudioDevice(+1);
    obtained_ = AudioFormat{got.freq, got.format, got.channels, got.samples};
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(got.format) / 8) * got.channels;
    voice_ = std::make_unique<StrikeVoice>(got.silence, frameBytes);
    voice_->SetObserver(observer_, observerContext_);
    SDL_PauseAudioDevice(id_, 0); // before the callback has run, so it cannot be asleep yet
    return true;
}

void StrikeDevice::Close()
{
    std::lock_guard lock(SdlAudioLock());
    SDL_CloseAudioDevice(id_);
    StopSdlAudio();
    CountSdlAudioDevice(-1);
    id_ = 0;
    obtained_.reset();
    open_ = false;
}

void StrikeDevice::Callback(void* self, Uint8* out, int length)
{
    static_cast<StrikeDevice*>(self)->voice_->Fill(out, length);
}

} // namespace zubi
