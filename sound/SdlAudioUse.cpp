// SdlAudioUse.cpp: SDL's audio start and stop with every message of SDL kept quiet.
#include "sound/SdlAudioUse.h"

#include "sound/AlsaQuiet.h"

#include <SDL.h>

namespace zubi {
namespace {

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

void QuietOnce()
{
    // The game reports no failure and logs nothing, also not from a driver; kept for the
    // life of the process, since a close may run on another thread.
    static AlsaQuiet* alsa = [] {
        SDL_LogSetOutputFunction(DropSdlLog, nullptr);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the window system owns the signals
        // The stream in the desktop's sound settings says the game, not "SDL Application", as
        // our own streams do; SDL 2.26 has no hint for an icon.
        SDL_SetHint(SDL_HINT_APP_NAME, "ZUBI叩き");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "ZUBI叩き");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "strike");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
        return new AlsaQuiet;
    }();
    (void)alsa;
}

} // namespace

std::mutex& SdlAudioLock()
{
    static std::mutex lock;
    return lock;
}

bool StartSdlAudio()
{
    QuietOnce();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void StopSdlAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO); // counted by SDL: only the last call stops it
}

} // namespace zubi
