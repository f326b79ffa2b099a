// SdlSimpleSound.cpp: look the wave up in the cache, play it on the channel; wait in SND_SYNC.
#include "sound/SdlSimpleSound.h"

#include "sound/MixerSession.h"
#include "sound/NativePath.h"

#include <SDL_timer.h>

namespace zubi {

SdlSimpleSound::SdlSimpleSound(bool mixerOpen) : open_(mixerOpen) {}

SdlSimpleSound::~SdlSimpleSound()
{
    if (open_)
        Mix_HaltChannel(SimpleSoundChannel); // before the cache frees what it plays
}

int32_t SdlSimpleSound::PlaySound(const std::string& name, uint32_t flags)
{
    if (!open_)
        return 0;
    // One channel: a new hit cuts the copy still playing instead of overlapping it. Playing on
    // a busy channel replaces its sound within one mixer pass, so the new copy follows the cut
    // without a gap.
    Mix_Chunk* chunk = cache_.Get(NativePath(name));
    if (!chunk) {
        Mix_HaltChannel(SimpleSoundChannel);
        return 0;
    }
    const bool async = (flags & SND_ASYNC) != 0;
    const int loops = async && (flags & SND_LOOP) ? -1 : 0;
    if (Mix_PlayChannel(SimpleSoundChannel, chunk, loops) < 0)
        return 0;
    if (!async) {
        while (Mix_Playing(SimpleSoundChannel))
            SDL_Delay(1);
    }
    return 1;
}

} // namespace zubi
