// TwoTables.h: two ranking tables that differ in every score and in the length of every name,
// so that any mix of their bytes on disk is caught.
#pragma once

#include "ranking/RankingTable.h"

#include <string>

namespace zubi::test {

inline RankingTable TableA()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(1000 + i);
        table.RankName[i / 10][i % 10] = "a" + std::to_string(i);
    }
    return table;
}

inline RankingTable TableB()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(-2000 - i);
        table.RankName[i / 10][i % 10] = "bbbbbbbb" + std::to_string(i);
    }
    return table;
}

} // namespace zubi::test
