// SdlStrike.cpp: open, then wait for letters; each hit looks at beat.wav and restarts the voice.
#include "sound/SdlStrike.h"

#include "sound/SdlAudioUse.h"
#include "sound/StrikeVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace zubi {
namespace {

// The callback's voice is made once SDL has said what format it runs in; SDL calls nothing
// before the device is unpaused, after that.
void Mix(void* slot, Uint8* out, int length)
{
    (*static_cast<StrikeVoice**>(slot))->Fill(out, length);
}

// SDL's PulseAudio driver asks the server for a quarter of its buffer as the sink's latency.
// A stream that was silent is mixed in by rewinding the sink up to that far, and the sink's
// monitor, which has already passed that stretch on, loses it from the strike's start; so
// the strike starts after that much silence. Other drivers never rewind.
size_t LeadFrames(const SDL_AudioSpec& got)
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "pulseaudio") == 0 ? got.samples / 4u : 0u;
}

SoundClock::duration Length(const VoiceSound& sound, size_t leadFrames, const SDL_AudioSpec& got, size_t frameBytes)
{
    const size_t frames = (sound ? sound->size() / frameBytes : 0) + leadFrames;
    return std::chrono::duration_cast<SoundClock::duration>(std::chrono::duration<double>(
        static_cast<double>(frames) / std::max(got.freq, 1)));
}

} // namespace

SdlStrike::SdlStrike(const AudioFormat& wanted) : wanted_(wanted) {}

StrikeBackEnd::End SdlStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    std::unique_lock sdl(SdlAudioLock());
    if (!StartSdlAudio())
        return End::Failed;
    SDL_AudioSpec want{};
    want.freq = wanted_.frequency;
    want.format = wanted_.sampleFormat;
    want.channels = static_cast<Uint8>(wanted_.channels);
    want.samples = static_cast<Uint16>(std::clamp(wanted_.bufferFrames, MinBufferFrames, MaxBufferFrames));
    StrikeVoice* callbackVoice = nullptr;
    want.callback = Mix;
    want.userdata = &callbackVoice;
    SDL_AudioSpec got{};
    // The voice is copied, not converted: SDL must hand us its own format, or it would run a
    // converter of its own on every buffer. The buffer size stays exactly as asked.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE |
                                                         SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        StopSdlAudio();
        return End::Failed;
    }
    sdl.unlock();

    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(got.format) / 8) * got.channels;
    const auto voice = std::make_unique<StrikeVoice>(got.silence, frameBytes);
    callbackVoice = voice.get();
    const AudioFormat format{got.freq, got.format, got.channels, got.samples};
    const size_t lead = LeadFrames(got);
    NewHits hits(mailbox.Read().strikes); // those asked for while the device opened are dropped
    SDL_PauseAudioDevice(id, 0); // SDL writes silence of its own until then
    beat.Current(format);        // read now, not at the first hit
    SoundClock::time_point soundEnd = SoundClock::now();
    End end = End::Closed;
    for (;;) {
        mailbox.Answer();
        const StrikeMailbox::Letters letters = mailbox.Read();
        const SoundClock::time_point now = SoundClock::now();
        if (letters.quit) {
            end = End::Quit;
            break;
        }
        if (hits.Take(letters)) {
            // One voice: a new hit cuts the copy still playing; a missing file only stops it.
            VoiceSound sound = beat.Current(format);
            soundEnd = now + Length(sound, lead, got, frameBytes);
            voice->Play(std::move(sound), lead);
        }
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) {
            end = End::Failed; // the driver lost the device
            break;
        }
        if (TimeToClose(letters, soundEnd, now))
            break;
        auto wait = std::chrono::milliseconds(1000); // the device's state is looked at that often
        if (!letters.held) {
            const auto closeAt = std::max(letters.released, soundEnd) + CloseDelay;
            wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(closeAt - now),
                              std::chrono::milliseconds(1), wait);
        }
        mailbox.WaitForLetter(wait);
    }

    voice->EndSleeping(); // before SDL's device lock is taken by the close
    sdl.lock();
    SDL_CloseAudioDevice(id);
    StopSdlAudio();
    return end;
}

} // namespace zubi
