// SdlFormat.h: the game's sample formats as SDL names them, for the code that hands SDL a
// format (its device, its wave decoder, the mixer) and no other.
#pragma once

#include "sound/AudioFormat.h"

#include <SDL_audio.h>

#include <optional>

namespace zubi {

inline SDL_AudioFormat ToSdl(SampleFormat format)
{
    switch (format) {
    case SampleFormat::U8:
        return AUDIO_U8;
    case SampleFormat::S16:
        return AUDIO_S16SYS;
    case SampleFormat::S32:
        return AUDIO_S32SYS;
    case SampleFormat::F32:
        return AUDIO_F32SYS;
    }
    return AUDIO_S16SYS;
}

// Empty for a format the game has no name for (another byte order, signed 8 or unsigned 16 bits).
inline std::optional<SampleFormat> FromSdl(SDL_AudioFormat format)
{
    switch (format) {
    case AUDIO_U8:
        return SampleFormat::U8;
    case AUDIO_S16SYS:
        return SampleFormat::S16;
    case AUDIO_S32SYS:
        return SampleFormat::S32;
    case AUDIO_F32SYS:
        return SampleFormat::F32;
    default:
        return std::nullopt;
    }
}

} // namespace zubi
