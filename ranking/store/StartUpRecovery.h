// StartUpRecovery.h: before a start reads the ranking files, the save a crash interrupted is
// finished and the game's stale temporaries are removed.
#pragma once

#include "ranking/store/RankFolder.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/SaveResult.h"

#include <optional>
#include <string>

namespace zubi {

struct Recovery {
    // The pair of a whole journal: the newest ranking, whether or not the files could be
    // brought up to it. Save says which write failed and why; with nothing to write out,
    // nothing failed.
    std::optional<RankPair> Newest;
    SaveResult Save = SaveResult::Done();
    // A journal that is there but cannot be read: the files may be half written, so
    // they must not be taken either.
    std::optional<UnreadFile> Unread;
    // A journal written out that this player may not remove; from now on the files are
    // newer than it, and it is passed over (JournalState::Stale).
    std::optional<std::string> StuckJournal;
};

// Before the files are read, in an Exclusive folder: removes the game's own stale temporary
// files, writes out a whole journal, and drops one that is cut short, damaged or not a
// regular file.
Recovery RecoverAtStart(RankFolder& folder);

} // namespace zubi
