// AudioFormat.h: the format and buffer size an audio device is asked for, and gives, in the
// game's own words; each library's values are converted at that library's edge.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zubi {

// Samples in the machine's own byte order.
enum class SampleFormat : uint8_t { U8, S16, S32, F32 };

inline constexpr size_t SampleBytes(SampleFormat format)
{
    switch (format) {
    case SampleFormat::U8:
        return 1;
    case SampleFormat::S16:
        return 2;
    case SampleFormat::S32:
    case SampleFormat::F32:
        return 4;
    }
    return 1;
}

// The byte that, repeated, is silence in format.
inline constexpr uint8_t SilenceByte(SampleFormat format)
{
    return format == SampleFormat::U8 ? 0x80 : 0;
}

struct AudioFormat {
    int frequency = 44100;
    SampleFormat sampleFormat = SampleFormat::S16;
    int channels = 2;
    int bufferFrames = 512; // frames per mixer pass
    size_t FrameBytes() const { return SampleBytes(sampleFormat) * static_cast<size_t>(channels > 0 ? channels : 1); }
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// A strike must be heard within one mixer pass: about 12 ms at 44.1 kHz.
inline constexpr int MinBufferFrames = 64;
inline constexpr int MaxBufferFrames = 512;

} // namespace zubi
