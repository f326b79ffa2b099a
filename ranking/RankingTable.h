// RankingTable.h: the ten best scores and names of each level, and the default table.
#pragma once

#include "core/Levels.h"

#include <array>
#include <cstdint>
#include <string>

namespace zubi {

inline constexpr int RankCount = 10;
inline constexpr int TableSize = LevelCount * RankCount;

// Marks a freshly inserted row until its name is committed.
inline constexpr const char* PlaceholderName = "************";

// Indexed [LevelIndex(level)][rank], rank 0 the best. Names are the
// bytes the names file held (or the grid produced); nothing checks or sorts the table.
struct RankingTable {
    std::array<std::array<int16_t, RankCount>, LevelCount> RankScore{};
    // No {} here: clang 14 crashes on a braced default of an array of arrays of strings in
    // C++20, and the strings start empty without it.
    std::array<std::array<std::string, RankCount>, LevelCount> RankName;
    friend bool operator==(const RankingTable&, const RankingTable&) = default;
};

// 2000, 1800, ... 200 with "Pum", "Vimo", "QX", then "Pum", the same at every level.
RankingTable DefaultTable();

} // namespace zubi
