// ScoreFile.h: the 60-byte score file, 30 little-endian 16-bit scores in level-major order.
#pragma once

#include "ranking/RankingTable.h"

#include <string>

namespace zubi {

inline constexpr const char* ScoreFileName = "ztscore.dat";
inline constexpr std::size_t ScoreFileSize = 2 * TableSize;

// Reads RankScore from the first 60 bytes. bytes holds at least 60.
void DecodeScores(const std::string& bytes, RankingTable& table);

// Overwrites the first 60 bytes with RankScore, growing a shorter buffer to 60 and keeping
// whatever lies beyond.
void EncodeScores(const RankingTable& table, std::string& bytes);

} // namespace zubi
