// TwoTables.h: two ranking tables that differ in every score and in the length of every name,
// so that any mix of their bytes on disk is caught, and a table's pair written as files.
#pragma once

#include "ranking/RankingTable.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/ScoreFile.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>

namespace zubi::test {

// prefix followed by the number i, appended: GCC 12 at -O3 gives a false -Wrestrict warning from
// inside std::string on prefix + std::to_string(i).
inline std::string Numbered(const char* prefix, int i)
{
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

inline RankingTable TableA()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(1000 + i);
        table.RankName[i / 10][i % 10] = Numbered("a", i);
    }
    return table;
}

inline RankingTable TableB()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(-2000 - i);
        table.RankName[i / 10][i % 10] = Numbered("bbbbbbbb", i);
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
