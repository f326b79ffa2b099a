// WavePlayer.cpp: the mode to the simple sound call's flags, tested 0, then above 0, then the rest.
#include "sound/never_called/WavePlayer.h"

namespace zubi {

WavePlayer::WavePlayer(SimpleSound& simple) : simple_(simple) {}

int16_t WavePlayer::PlayWave(const std::string& file, int16_t mode)
{
    uint32_t flags = SND_SYNC; // and the default sound when the file cannot be played
    if (mode == 0)
        flags = SND_LOOP | SND_NODEFAULT | SND_ASYNC;
    else if (mode > 0)
        flags = SND_NODEFAULT | SND_ASYNC;
    return static_cast<int16_t>(simple_.PlaySound(file, flags));
}

} // namespace zubi
