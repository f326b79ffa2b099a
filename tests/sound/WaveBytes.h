// WaveBytes.h: RIFF wave files built byte by byte for the tests, whole or with any header a
// hostile file may hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubi::test {

inline void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One chunk: its id, the size it claims and the bytes that follow (which may differ).
inline std::string Chunk(const std::string& id, uint32_t claimed, const std::string& body)
{
    std::string out = id;
    PutLittle(out, claimed, 4);
    return out + body;
}
inline std::string Chunk(const std::string& id, const std::string& body)
{
    return Chunk(id, static_cast<uint32_t>(body.size()), body) + (body.size() % 2 ? std::string(1, '\0') : "");
}

// The body of a PCM format chunk.
inline std::string PcmFormat(int channels, int frequency, int bits = 16)
{
    std::string out;
    PutLittle(out, 1, 2);
    PutLittle(out, static_cast<uint32_t>(channels), 2);
    PutLittle(out, static_cast<uint32_t>(frequency), 4);
    PutLittle(out, static_cast<uint32_t>(frequency * channels * bits / 8), 4);
    PutLittle(out, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLittle(out, static_cast<uint32_t>(bits), 2);
    return out;
}

inline std::string SampleBytes(const std::vector<int16_t>& samples)
{
    std::string out;
    for (int16_t s : samples)
        PutLittle(out, static_cast<uint16_t>(s), 2);
    return out;
}

// "RIFF", the size it claims (the true one unless given), "WAVE" and the chunks.
inline std::string Riff(const std::string& chunks, int64_t claimed = -1)
{
    std::string out = "RIFF";
    PutLittle(out, claimed < 0 ? static_cast<uint32_t>(chunks.size() + 4) : static_cast<uint32_t>(claimed), 4);
    return out + "WAVE" + chunks;
}

inline std::string PcmWave(const std::vector<int16_t>& mono, int frequency = 44100)
{
    return Riff(Chunk("fmt ", PcmFormat(1, frequency)) + Chunk("data", SampleBytes(mono)));
}

} // namespace zubi::test
