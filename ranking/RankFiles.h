// RankFiles.h: loading, saving and resetting the ranking table in its two files.
#pragma once

#include "ranking/RankingTable.h"
#include "ranking/SaveResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zubi {

struct LoadResult {
    bool WasReset = false; // the default table was taken and written to both files
    // A write at start-up that failed: finishing an interrupted save, or the reset.
    SaveResult Save;
    // Files that exist but could not be read, or the folder with AnotherCopySaving when
    // another copy was writing them. The default table is then in memory only and no file
    // has been written.
    std::vector<UnreadFile> Unread;
};

// Before reading, finishes a save that a crash interrupted and removes the game's stale
// temporary files. Then reads "ztscore.dat" (its first 60 bytes) and the first 30 items of
// "ztname.dat" from the directory. A missing or short score file, or a missing names file
// or one that ends before its 30th item, resets the table and both files. A file that is
// there but cannot be read (no permission, not a regular file, a read error, an absurd
// line, names that would not fit the file once written back) gives the default table in
// memory and leaves both files alone. While another copy of the game saves, it waits a
// moment, then takes the newest pair that copy has committed, never one it is writing; if
// none can be had, the default table in memory and nothing written (AnotherCopySaving:
// StandsInForTheFiles).
LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table);

// Writes both files from the table, as one step: after a kill or a failed write the next
// load finds the old table or the new one. The score file keeps any bytes beyond offset
// 59; a symlinked file is written where it points. A failure before the journal holds the
// new table leaves both files as they were. Where no new file can be made in the folder,
// the two files are written in place, each synced: only a kill between the two leaves new
// scores beside old names. While another copy saves it waits a moment, then writes
// nothing and says AnotherCopySaving.
SaveResult SaveRanking(const std::filesystem::path& directory, const RankingTable& table);

// For a table that stood in for files another copy was writing: under the folder lock,
// reads the files and places the table's row at `rank` of the level (1..3) among what they
// hold, as a finished game is placed, then saves that. Every row the files held stays, bar
// the one pushed off the end. On success `table` is what the files now hold. While another
// copy still saves, or the files cannot be read, writes nothing and says why.
SaveResult SaveRowAmongTheFiles(const std::filesystem::path& directory, RankingTable& table, int level, int rank);

// True when a load left the default table in memory because another copy was writing.
bool StandsInForTheFiles(const LoadResult& result);

// Sets the default table in memory, whatever the outcome, and saves it.
SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table);

} // namespace zubi
