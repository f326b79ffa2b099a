// BeatSound.h: the strike sound, a short "pon" of a toy hammer, synthesised.
#pragma once

#include <cstdint>
#include <vector>

namespace zubi::assetgen {

inline constexpr int BeatRate = 44100;

// 16-bit mono samples at BeatRate: a click, then a pitched thump falling in pitch and
// dying away; peak just under full scale, no DC, silent at the last sample.
std::vector<std::int16_t> SynthesiseBeat();

} // namespace zubi::assetgen
