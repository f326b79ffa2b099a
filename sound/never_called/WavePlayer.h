// WavePlayer.h: PlayWave, a wave file once, looping or waiting, on the simple sound call; the
// game does not call it.
#pragma once

#include "sound/never_called/SimpleSound.h"

#include <cstdint>
#include <string>

namespace zubi {

class WavePlayer final {
public:
    // Holds a reference only; the call outlives this object.
    explicit WavePlayer(SimpleSound& simple);
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // mode 0 loops in the background until the next sound call, mode > 0 plays once in the
    // background, mode < 0 plays once and returns when the sound has ended. The call's result
    // as 16 bits.
    int16_t PlayWave(const std::string& file, int16_t mode);

private:
    SimpleSound& simple_;
};

} // namespace zubi
