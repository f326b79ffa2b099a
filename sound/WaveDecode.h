// WaveDecode.h: a wave file's bytes to samples in a device's format, with every size its header
// declares checked against the bytes themselves before anything is allocated.
#pragma once

#include "sound/AudioFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zubi {

// Sample bytes already in a device's format, shared with the one who decoded them.
using VoiceSound = std::shared_ptr<const std::vector<uint8_t>>;

// A wave file is refused above this size unread.
inline constexpr size_t MaxWaveFileBytes = 4 << 20;
// The decoded sound in the device's format is refused above this size: about 95 s of 44.1 kHz
// stereo, far more than a strike needs.
inline constexpr size_t MaxSoundBytes = 16 << 20;

// The sound in the bytes of a RIFF wave file, whole frames in format; empty when the bytes are
// no wave, the wave holds no sample, a chunk claims more bytes than follow it, or the result would
// exceed MaxSoundBytes. A data chunk that claims more than the file holds is cut to what it holds,
// as a cut-off copy of a file is played. The decoder never sees a size larger than the bytes, so
// it allocates at most four times the bytes (its most compressed format, 4-bit ADPCM).
// bytes may be changed: its declared sizes are set to the true ones.
VoiceSound DecodeWave(std::vector<uint8_t>& bytes, const AudioFormat& format);

} // namespace zubi
