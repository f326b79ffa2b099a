// SdlAudioSystem.cpp: the players are told once whether the mixer opened.
#include "sound/SdlAudioSystem.h"

namespace zubi {

SdlAudioSystem::SdlAudioSystem(const AudioFormat& wanted)
    : session_(wanted), simple_(session_.IsOpen()), media_(session_.IsOpen())
{
}

} // namespace zubi
