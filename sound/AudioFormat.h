// AudioFormat.h: the format and buffer size an audio device is asked for, and gives.
#pragma once

#include <SDL_audio.h>

#include <cstdint>

namespace zubi {

struct AudioFormat {
    int frequency = 44100;
    uint16_t sampleFormat = AUDIO_S16SYS; // an SDL audio format value
    int channels = 2;
    int bufferFrames = 512; // frames per mixer pass
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// A strike must be heard within one mixer pass: about 12 ms at 44.1 kHz.
inline constexpr int MinBufferFrames = 64;
inline constexpr int MaxBufferFrames = 512;

} // namespace zubi
