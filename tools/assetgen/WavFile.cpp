// WavFile.cpp: a plain 44-byte RIFF header and the samples, all little-endian.
#include "WavFile.h"

#include <fstream>
#include <stdexcept>

namespace zubi::assetgen {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);                               // format chunk size
    Put(out, 1, 2);                                // PCM
    Put(out, 1, 2);                                // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4); // bytes per second
    Put(out, 2, 2);                                // bytes per frame
    Put(out, 16, 2);                               // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (std::int16_t s : samples)
        Put(out, static_cast<std::uint16_t>(s), 2);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace zubi::assetgen
