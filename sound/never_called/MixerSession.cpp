// MixerSession.cpp: SDL_mixer's start-up and shut-down on the shared, quiet SDL audio.
#include "sound/never_called/MixerSession.h"

#include "sound/SdlAudioUse.h"
#include "sound/SdlFormat.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

namespace zubi {
namespace {

// Brings SDL_mixer up and down under the shared SDL audio lock, for one session at a time. The
// constructor claims sessionLive first and records in members how far it got; the destructor goes
// by those records and gives the claim back at the end.
std::atomic<bool> sessionLive{false}; // SDL_mixer has one device per process

} // namespace

MixerSession::MixerSession(const AudioFormat& wanted)
{
    // The exchange tests and claims in one step, so two threads cannot both win. The loser leaves
    // ownsProcessMixer_ false, and its destructor touches nothing.
    if (sessionLive.exchange(true))
        return;
    ownsProcessMixer_ = true;
    std::lock_guard lock(SdlAudioLock());
    if (!StartSdlAudio())
        return;
    sdlAudioStarted_ = true;
    const int frames = std::clamp(wanted.bufferFrames, MinBufferFrames, MaxBufferFrames);
    // Without SDL_AUDIO_ALLOW_SAMPLES_CHANGE every mixer pass has exactly `frames` frames.
    if (Mix_OpenAudioDevice(wanted.frequency, ToSdl(wanted.sampleFormat), wanted.channels, frames,
                            nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
        return;
    Mix_AllocateChannels(MixerChannels);
    Mix_ReserveChannels(MixerChannels);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && FromSdl(format))
        obtained_ = AudioFormat{frequency, *FromSdl(format), channels, frames};
}

MixerSession::~MixerSession()
{
    if (!ownsProcessMixer_)
        return;
    {
        std::lock_guard lock(SdlAudioLock());
        if (obtained_) {
            Mix_CloseAudio();
        }
        Mix_Quit();
        if (sdlAudioStarted_)
            StopSdlAudio();
    }
    // Given back last, so no new session can claim the mixer while this one is still closing it.
    sessionLive = false;
}

} // namespace zubi
