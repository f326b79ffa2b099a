// EffectTable.h: the wave file of each sound effect number.
#pragma once

#include "core/Ports.h"

namespace zubi {

// Relative to the current directory of the process, not to the program's own directory.
// Written in the Windows form; the audio back ends map the back slash.
inline constexpr const char* StrikeEffectFile = ".\\beat.wav";

// The file of effect n, or nullptr when there is no such effect. Only effect 1 exists.
inline const char* EffectFile(int n)
{
    return n == StrikeEffect ? StrikeEffectFile : nullptr;
}

} // namespace zubi
