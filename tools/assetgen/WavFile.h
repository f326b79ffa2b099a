// WavFile.h: writes 16-bit mono PCM as a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubi::assetgen {

// Throws if the file cannot be written.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);

} // namespace zubi::assetgen
