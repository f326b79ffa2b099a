// SdlStrike.cpp: SDL's device as a strike stream: its callback copies the voice, which sleeps
// while nothing sounds; the device is looked at once a second, since SDL says nothing when its
// driver loses it.
#include "sound/SdlStrike.h"

#include "sound/SdlAudioUse.h"
#include "sound/SdlFormat.h"
#include "sound/StrikeStream.h"
#include "sound/StrikeVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <poll.h>

namespace zubi {
namespace {

// SDL's PulseAudio driver asks the server for a quarter of its buffer as the sink's latency.
// A stream that was silent is mixed in by rewinding the sink up to that far, and the sink's
// monitor, which has already passed that stretch on, loses it from the strike's start; so
// the strike starts after that much silence. Other drivers never rewind.
size_t LeadFrames(const SDL_AudioSpec& got)
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "pulseaudio") == 0 ? got.samples / 4u : 0u;
}

constexpr std::chrono::milliseconds DeviceCheck{1000};

class SdlStream final : public StrikeStream {
public:
    explicit SdlStream(const AudioFormat& wanted) : wanted_(wanted) {}
    ~SdlStream() override;

    Opened Open(int doorbell) override;
    News Wait(SoundClock::time_point until) override;
    AudioFormat Format() const override { return format_; }
    size_t LeadFrames() const override { return lead_; }
    bool Play(const VoiceSound& sound, const StrikePlan& plan) override
    {
        voice_.Play(sound, plan.leadFrames, plan.startBy);
        return false;
    }
    void Stop() override { voice_.Stop(); }
    void Quiet() override {} // the voice sleeps in SDL's callback on its own

private:
    static void Mix(void* self, Uint8* out, int length)
    {
        static_cast<SdlStream*>(self)->voice_.Fill(out, length, SoundClock::now());
    }

    const AudioFormat wanted_;
    StrikeVoice voice_{StrikeVoice::WhenSilent::Sleeps};
    int doorbell_ = -1;
    SDL_AudioDeviceID id_ = 0;
    bool started_ = false;
    bool told_ = false; // that it is ready
    AudioFormat format_;
    size_t lead_ = 0;
};

SdlStream::~SdlStream()
{
    voice_.EndSleeping(); // before SDL's device lock is taken by the close
    if (!started_)
        return;
    std::lock_guard sdl(SdlAudioLock());
    if (id_ != 0)
        SDL_CloseAudioDevice(id_);
    StopSdlAudio();
}

StrikeStream::Opened SdlStream::Open(int doorbell)
{
    doorbell_ = doorbell;
    std::lock_guard sdl(SdlAudioLock());
    if (!StartSdlAudio())
        return Opened::Failed;
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = wanted_.frequency;
    want.format = ToSdl(wanted_.sampleFormat);
    want.channels = static_cast<Uint8>(wanted_.channels);
    want.samples = static_cast<Uint16>(std::clamp(wanted_.bufferFrames, MinBufferFrames, MaxBufferFrames));
    want.callback = Mix;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The voice is copied, not converted: SDL must hand us its own format, or it would run a
    // converter of its own on every buffer. The buffer size stays exactly as asked.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE |
                                  SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    const std::optional<SampleFormat> sampleFormat = FromSdl(got.format);
    if (id_ == 0 || !sampleFormat)
        return Opened::Failed;
    format_ = AudioFormat{got.freq, *sampleFormat, got.channels, got.samples};
    lead_ = zubi::LeadFrames(got);
    voice_.SetFormat(got.silence, format_.FrameBytes()); // SDL calls nothing before the unpause
    SDL_PauseAudioDevice(id_, 0); // SDL writes silence of its own until then
    return Opened::Yes;
}

StrikeStream::News SdlStream::Wait(SoundClock::time_point until)
{
    News news;
    if (!told_) {
        told_ = news.ready = true; // open is done when Open returns
        return news;
    }
    const SoundClock::time_point now = SoundClock::now();
    auto wait = DeviceCheck;
    if (until != SoundClock::time_point::max())
        wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(until - now), std::chrono::milliseconds(0), wait);
    pollfd door{doorbell_, POLLIN, 0};
    ::poll(&door, doorbell_ >= 0 ? 1 : 0, static_cast<int>(wait.count()));
    news.failed = SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED; // the driver lost the device
    news.playedOut = voice_.Silent();
    return news;
}

} // namespace

SdlStrike::SdlStrike(const AudioFormat& wanted) : wanted_(wanted) {}

StrikeBackEnd::End SdlStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    SdlStream stream(wanted_);
    return ServeStrikes(stream, mailbox, beat);
}

} // namespace zubi
