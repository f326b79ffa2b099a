// MixerSession.cpp: SDL audio start-up and shut-down, with every message of SDL kept quiet.
#include "sound/MixerSession.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

namespace zubi {
namespace {

std::atomic<bool> sessionLive{false}; // SDL_mixer has one device per process

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

} // namespace

MixerSession::MixerSession(const AudioFormat& wanted)
{
    if (sessionLive.exchange(true))
        return;
    ownsProcessAudio_ = true;
    // The game reports no failure and logs nothing, also not from a driver.
    SDL_LogGetOutputFunction(&previousLog_, &previousLogData_);
    SDL_LogSetOutputFunction(DropSdlLog, nullptr);
    alsaQuiet_.emplace();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the window system owns the signals

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    sdlAudioStarted_ = true;
    const int frames = std::clamp(wanted.bufferFrames, MinBufferFrames, MaxBufferFrames);
    // Without SDL_AUDIO_ALLOW_SAMPLES_CHANGE every mixer pass has exactly `frames` frames.
    if (Mix_OpenAudioDevice(wanted.frequency, wanted.sampleFormat, wanted.channels, frames,
                            nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
        return;
    mixerOpen_ = true;
    Mix_AllocateChannels(MixerChannels);
    Mix_ReserveChannels(MixerChannels);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        obtained_ = AudioFormat{frequency, format, channels, frames};
}

MixerSession::~MixerSession()
{
    if (!ownsProcessAudio_)
        return;
    if (mixerOpen_)
        Mix_CloseAudio();
    Mix_Quit();
    if (sdlAudioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    alsaQuiet_.reset();
    SDL_LogSetOutputFunction(previousLog_, previousLogData_);
    sessionLive = false;
}

} // namespace zubi
