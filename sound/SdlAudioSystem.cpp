// SdlAudioSystem.cpp: both players start from the same wanted format.
#include "sound/SdlAudioSystem.h"

namespace zubi {

SdlAudioSystem::SdlAudioSystem(const AudioFormat& wanted) : device_(wanted), simple_(device_), media_(wanted) {}

} // namespace zubi
