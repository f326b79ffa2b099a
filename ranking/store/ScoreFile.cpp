// ScoreFile.cpp: scores to and from bytes; RankScore(l, r) lies at offset 20 l + 2 r.
#include "ranking/store/ScoreFile.h"

#include <cstdint>

namespace zubi {

void DecodeScores(const std::string& bytes, RankingTable& table)
{
    for (int level = 0; level < LevelCount; ++level) {
        for (int rank = 0; rank < RankCount; ++rank) {
            // Each score takes two bytes and each level RankCount scores: level 1, rank 3 starts
            // at 2 * (10 + 3) = 26.
            const std::size_t at = 2 * (RankCount * level + rank);
            // Without the uint8_t step a signed char of 0x80 or more would sign-extend and
            // overwrite the high byte in the OR below. Bytes 10 27 give 0x2710, which is 10000.
            const auto low = static_cast<uint8_t>(bytes[at]);
            const auto high = static_cast<uint8_t>(bytes[at + 1]);
            table.RankScore[level][rank] = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
        }
    }
}

void EncodeScores(const RankingTable& table, std::string& bytes)
{
    if (bytes.size() < ScoreFileSize)
        bytes.resize(ScoreFileSize);
    for (int level = 0; level < LevelCount; ++level) {
        for (int rank = 0; rank < RankCount; ++rank) {
            const std::size_t at = 2 * (RankCount * level + rank);
            // A negative score keeps its bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
            const auto value = static_cast<uint16_t>(table.RankScore[level][rank]);
            bytes[at] = static_cast<char>(value & 0xFF);
            bytes[at + 1] = static_cast<char>(value >> 8);
        }
    }
}

} // namespace zubi
