// RankFiles.h: loading, saving and resetting the ranking table in its two files.
#pragma once

#include "ranking/RankingTable.h"
#include "ranking/SaveResult.h"

#include <filesystem>

namespace zubi {

struct LoadResult {
    bool WasReset = false; // the files could not be read and the default table was taken
    SaveResult Save;       // the save of that reset; Saved when there was none
};

// Reads "ztscore.dat" (its first 60 bytes) and the first 30 items of "ztname.dat" from the
// directory. A missing or short score file, or a names file that cannot be read or ends
// before its 30th item, resets the table and both files instead.
LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table);

// Writes both files from the table. The score file keeps any bytes beyond offset 59. On
// failure both files are as they were before the call (unless a rename itself fails after
// the first has gone through).
SaveResult SaveRanking(const std::filesystem::path& directory, const RankingTable& table);

// Sets the default table in memory, whatever the outcome, and saves it.
SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table);

} // namespace zubi
