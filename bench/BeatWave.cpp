// BeatWave.cpp: a 60 ms decaying thump, 16-bit mono at 22050 Hz, loud from its first sample so
// that the buffer that mixes its start is never silent.
#include "bench/BeatWave.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zubi::bench {
namespace {

// Puts a beat.wav into the current directory, copied from the assets folder when a regular file is
// there and synthesised otherwise. The synthesis fills a buffer of samples, then writes a RIFF
// header and the samples through two helpers that emit the low byte first, as WAV requires
// whatever the host's byte order.
void Put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void WriteThump(const std::string& path)
{
    constexpr uint32_t rate = 22050;
    // Multiplying before dividing matters in integers: 22050 * 60 / 1000 gives 1323 frames, while
    // 60 / 1000 alone would be 0.
    constexpr uint32_t frames = rate * 60 / 1000;
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // At t = 0 both factors are 1, so the first sample is the full 24000, inside the int16_t
        // range; by 60 ms the envelope has fallen to e^-3.6, about 3 %.
        const double v = std::exp(-t * 60.0) * std::cos(2.0 * M_PI * 180.0 * t);
        samples[i] = static_cast<int16_t>(std::lround(v * 24000.0));
    }
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 36 header bytes follow, then the data, so 2646
    // data bytes give 2682.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
}

} // namespace

std::string ProvideBeatWave(const std::string& assetsDir)
{
    namespace fs = std::filesystem;
    const fs::path asset = fs::path(assetsDir) / "beat.wav";
    std::error_code error;
    // The error_code overloads report failure instead of throwing, so a failed copy falls through
    // to the synthesis.
    if (fs::is_regular_file(asset, error) &&
        fs::copy_file(asset, "beat.wav", fs::copy_options::overwrite_existing, error))
        return "assets/beat.wav";
    WriteThump("beat.wav");
    return "made by the benchmark (60 ms)";
}

} // namespace zubi::bench
