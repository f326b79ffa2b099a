// RankFiles.h: loading the ranking table from its two files, saving a copy's new rows among
// what they hold, and writing a whole table (the reset).
#pragma once

#include "ranking/NewRows.h"
#include "ranking/RankingTable.h"
#include "ranking/store/LockDeadline.h"
#include "ranking/store/SaveResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zubi {

struct LoadResult {
    bool WasReset = false; // the default table was taken and written to both files
    // A write at start-up that failed: finishing an interrupted save, or the reset.
    SaveResult Save = SaveResult::Done();
    // Files that exist but could not be read, or the folder with AnotherCopySaving when
    // another copy was writing them. The default table is then in memory only and no file
    // has been written.
    std::vector<UnreadFile> Unread;
    // A journal finished but not the player's to remove (a folder that takes no new files):
    // saves go to the files in place from now on.
    std::optional<std::string> StuckJournal;
    // The folder lets the next save rename every refused file aside.
    bool MayKeepAside = false;
};

// Before reading, finishes a save that a crash interrupted and removes the game's stale
// temporary files. Then reads "ztscore.dat" (its first 60 bytes) and the first 30 items of
// "ztname.dat" from the directory. A missing or short score file, or a missing names file
// or one that ends before its 30th item, resets the table and both files. A file that is
// there but cannot be read (no permission, not a regular file, a read error, a 30th name
// that does not end within MaxNameFileRead) gives the default table in memory and leaves
// both files alone. While another copy of the game saves, it waits a moment, then takes
// the newest pair that copy has committed, never one it is writing; if none can be had,
// the default table in memory and nothing written (AnotherCopySaving: StandsInForTheFiles).
LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table,
                       const LockDeadline& deadline = LockDeadline());

// The save of a copy's new rows: under the folder lock, reads the pair as it stands now
// (the newest a crashed save committed, else the files; the default table where they are
// missing or cannot be read), places the rows there by the rank rule (PlaceRows) and writes
// that as one step (WriteTable's guarantees). Files that could not be read are first kept
// aside (KeepAside), never written over. On success `written` is what the files now hold
// and NotRanked the rows that no longer rank there; with no row to place nothing is
// written. While another copy saves it waits a moment, then writes nothing and says
// AnotherCopySaving.
SaveResult SaveRanking(const std::filesystem::path& directory, const std::vector<NewRow>& rows,
                       RankingTable& written, const LockDeadline& deadline = LockDeadline());

// Writes both files from the table, as one step: after a kill or a failed write the next
// load finds the old table or the new one. The score file keeps any bytes beyond offset
// 59; a symlinked file is written where it points. A failure before the journal holds the
// new table leaves both files as they were. Where no new file can be made in the folder,
// the two files are written in place, both before either is synced: only a kill between
// the two writes leaves new scores beside old names. While another copy saves it waits a
// moment, then writes nothing and says AnotherCopySaving.
SaveResult WriteTable(const std::filesystem::path& directory, const RankingTable& table,
                      const LockDeadline& deadline = LockDeadline());

// True when a load left the default table in memory because another copy was writing.
bool StandsInForTheFiles(const LoadResult& result);

// Sets the default table in memory, whatever the outcome, and writes it whole.
SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table,
                        const LockDeadline& deadline = LockDeadline());

} // namespace zubi
