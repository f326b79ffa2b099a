// SoundEffects.cpp: effect numbers to wave files, played through the simple sound call.
#include "sound/SoundEffects.h"

#include "sound/EffectTable.h"

namespace zubi {

SoundEffects::SoundEffects(SimpleSound& simple) : simple_(simple) {}

void SoundEffects::PlayEffect(int n)
{
    if (const char* file = EffectFile(n))
        PlayWave(file, 1);
}

void SoundEffects::OpenForGame()
{
    simple_.Hold(StrikeEffectFile);
}

void SoundEffects::CloseAfterGame()
{
    simple_.Release();
}

int16_t SoundEffects::PlayWave(const std::string& file, int16_t mode)
{
    uint32_t flags = SND_SYNC; // and the default sound when the file cannot be played
    if (mode == 0)
        flags = SND_LOOP | SND_NODEFAULT | SND_ASYNC;
    else if (mode > 0)
        flags = SND_NODEFAULT | SND_ASYNC;
    return static_cast<int16_t>(simple_.PlaySound(file, flags));
}

} // namespace zubi
