// RankJournal.cpp: the journal's bytes and their checksum.
#include "ranking/store/RankJournal.h"

#include <array>
#include <cstdint>

namespace zubi {
namespace {

// Packs a RankPair into one byte string that can prove itself whole, and unpacks it again.
// EncodeJournal writes the magic, both lengths, both contents and a checksum over all of these.
// DecodeJournal gives a pair only when they agree, so a cut-off journal yields nothing rather than
// half a pair.
constexpr std::string_view Magic = "ZTRJ\x01";

// Each entry is its index after eight shift steps: 128 reaches 1 after seven, and the eighth makes
// it 0xEDB88320.
constexpr std::array<uint32_t, 256> CrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void PutU32(std::string& out, uint32_t value)
{
    // Lowest byte first on every machine: 60 becomes 3C 00 00 00.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

uint32_t GetU32(std::string_view bytes, std::size_t at)
{
    uint32_t value = 0;
    // Without the step through uint8_t, a negative char would set the higher bytes too.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

uint32_t Crc32(std::string_view bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = CrcTable[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string EncodeJournal(const RankPair& pair)
{
    std::string out(Magic);
    PutU32(out, static_cast<uint32_t>(pair.Scores.size()));
    PutU32(out, static_cast<uint32_t>(pair.Names.size()));
    out += pair.Scores;
    out += pair.Names;
    PutU32(out, Crc32(out));
    return out;
}

std::optional<RankPair> DecodeJournal(std::string_view bytes)
{
    constexpr std::size_t Head = Magic.size() + 8;
    if (bytes.size() < Head + 4 || bytes.substr(0, Magic.size()) != Magic)
        return std::nullopt;
    const std::size_t scores = GetU32(bytes, Magic.size());
    const std::size_t names = GetU32(bytes, Magic.size() + 4);
    // Each length is bounded first so that the sum cannot wrap. Lengths 60 and 300 need exactly 13
    // + 60 + 300 + 4 = 377 bytes.
    if (scores > bytes.size() || names > bytes.size() || Head + scores + names + 4 != bytes.size())
        return std::nullopt;
    if (Crc32(bytes.substr(0, bytes.size() - 4)) != GetU32(bytes, bytes.size() - 4))
        return std::nullopt;
    return RankPair{std::string(bytes.substr(Head, scores)), std::string(bytes.substr(Head + scores, names))};
}

} // namespace zubi
