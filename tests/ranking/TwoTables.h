// TwoTables.h: two ranking tables that differ in every score and in the length of every name,
// so that any mix of their bytes on disk is caught, and a table's pair written as files.
#pragma once

#include "ranking/NameFile.h"
#include "ranking/RankingTable.h"
#include "ranking/ScoreFile.h"
#include "tests/ranking/TempDir.h"

#include <filesystem>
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

// Writes both files of `table` into `dir` directly, as another copy's finished save leaves them.
inline void PutPair(const std::filesystem::path& dir, const RankingTable& table)
{
    std::string scores;
    EncodeScores(table, scores);
    WriteBytes(dir / ScoreFileName, scores);
    WriteBytes(dir / NameFileName, WriteNames(table));
}

} // namespace zubi::test
