// WaveDecode.cpp: the RIFF chunks walked and their sizes made true, then SDL's wave decoder on
// exactly those bytes and its converter to the device's format.
#include "sound/WaveDecode.h"

#include "sound/SdlFormat.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace zubi {
namespace {

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool IsId(const uint8_t* p, std::string_view id)
{
    return std::memcmp(p, id.data(), 4) == 0;
}

// Walks the chunks up to the data chunk, refuses one that claims more than follows it (the data
// chunk is cut to what follows instead), and drops whatever follows the data. True when a format
// chunk comes before a data chunk.
bool MakeSizesTrue(std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12 || bytes.size() > MaxWaveFileBytes || !IsId(bytes.data(), "RIFF") ||
        !IsId(bytes.data() + 8, "WAVE"))
        return false;
    bool format = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint8_t* chunk = bytes.data() + at;
        const size_t room = bytes.size() - at - 8;
        const uint32_t size = Le32(chunk + 4);
        if (IsId(chunk, "data")) {
            const size_t kept = std::min<size_t>(size, room);
            PutLe32(chunk + 4, static_cast<uint32_t>(kept));
            bytes.resize(at + 8 + kept);
            PutLe32(bytes.data() + 4, static_cast<uint32_t>(bytes.size() - 8));
            return format && kept > 0;
        }
        if (size > room)
            return false;
        format = format || IsId(chunk, "fmt ");
        at += 8 + size + (size & 1);
    }
    return false; // no data chunk
}

// The common case, exactly: only the channel count differs, from mono. SDL's converter takes
// every sample through floating point, which moves some by one step.
VoiceSound Duplicated(const Uint8* samples, size_t length, size_t sampleBytes, int channels)
{
    if (length > MaxSoundBytes / static_cast<size_t>(channels))
        return nullptr;
    auto out = std::make_shared<std::vector<uint8_t>>(length * static_cast<size_t>(channels));
    uint8_t* to = out->data();
    for (size_t at = 0; at + sampleBytes <= length; at += sampleBytes)
        for (int c = 0; c < channels; ++c, to += sampleBytes)
            std::memcpy(to, samples + at, sampleBytes);
    out->resize(static_cast<size_t>(to - out->data()));
    return out->empty() ? nullptr : out;
}

} // namespace

VoiceSound DecodeWave(std::vector<uint8_t>& bytes, const AudioFormat& format)
{
    if (!MakeSizesTrue(bytes))
        return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory)
        return nullptr;
    SDL_AudioSpec fileFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(memory, 1, &fileFormat, &samples, &length))
        return nullptr;
    struct Freed {
        Uint8* samples;
        ~Freed() { SDL_FreeWAV(samples); }
    } freed{samples};
    if (!samples || length == 0)
        return nullptr;

    const SDL_AudioFormat wanted = ToSdl(format.sampleFormat);
    if (fileFormat.format == wanted && fileFormat.freq == format.frequency && fileFormat.channels == 1 &&
        format.channels >= 1)
        return Duplicated(samples, length, SampleBytes(format.sampleFormat), format.channels);
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, wanted,
                          static_cast<Uint8>(format.channels), format.frequency) < 0)
        return nullptr;
    const size_t growth = static_cast<size_t>(std::max(cvt.len_mult, 1));
    if (length > MaxSoundBytes / growth)
        return nullptr;
    auto converted = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(length) * growth);
    std::memcpy(converted->data(), samples, length);
    cvt.buf = converted->data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    const size_t frameBytes = format.FrameBytes();
    size_t size = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    size -= size % std::max<size_t>(frameBytes, 1);
    if (size == 0 || size > MaxSoundBytes)
        return nullptr;
    converted->resize(size);
    converted->shrink_to_fit();
    return converted;
}

} // namespace zubi
