// BeatWaveFuzz.cpp: libFuzzer on beat.wav's decoder: any bytes decode without a fault or an
// allocation beyond the cap, to whole frames of the device's format or to nothing, for a mono
// and a stereo device.
#include "sound/WaveDecode.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zubi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxWaveFileBytes) // refused unread by the file's reader
        return 0;
    for (const AudioFormat format : {AudioFormat{}, AudioFormat{22050, SampleFormat::U8, 1, 512}}) {
        std::vector<uint8_t> bytes(data, data + size);
        const VoiceSound sound = DecodeWave(bytes, format);
        if (!sound)
            continue;
        const size_t frameBytes = format.FrameBytes();
        if (sound->empty() || sound->size() % frameBytes != 0 || sound->size() > MaxSoundBytes)
            std::abort();
    }
    return 0;
}
