// SoundEffects.cpp: named effects to the strike output.
#include "sound/SoundEffects.h"

namespace zubi {

SoundEffects::SoundEffects(StrikeOutput& strike) : strike_(strike) {}

void SoundEffects::PlayEffect(SoundEffect effect)
{
    if (effect == SoundEffect::Strike)
        strike_.Strike();
}

void SoundEffects::OpenForGame()
{
    strike_.Hold();
}

void SoundEffects::CloseAfterGame()
{
    strike_.Release();
}

} // namespace zubi
