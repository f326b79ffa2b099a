// BeatWave.h: the strike sound in the benchmark's working folder: the game's own beat.wav when
// assets/ has it, else a short one made here.
#pragma once

#include <string>

namespace zubi::bench {

// Writes ./beat.wav, where the game looks for it; returns where it came from, for the report.
std::string ProvideBeatWave(const std::string& assetsDir);

} // namespace zubi::bench
