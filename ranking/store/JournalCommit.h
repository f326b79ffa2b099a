// JournalCommit.h: the journal beside the ranking files: written and renamed into place,
// which commits a save; read back; written out to the files and removed.
#pragma once

#include "ranking/store/PairTargets.h"
#include "ranking/store/RankFolder.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/SaveResult.h"

namespace zubi {

enum class JournalState {
    None,       // no journal: the files are the pair
    Whole,      // the newest pair, committed
    Broken,     // cut short, damaged or not a regular file: never committed, safe to drop
    Unreadable, // there, but not readable; it may well be whole
    // Whole, but older than both files and not the player's to remove: left in a folder
    // that takes no new files, and written out or saved over in place since. The files are
    // the pair.
    Stale,
};

// Reads the journal; `error` says why it is Unreadable.
JournalState ReadJournal(RankFolder& folder, RankPair& pair, int& error);

// Writes the journal beside the files under a temporary name, syncs it and renames it into
// place: from the rename on the save is committed, since every load takes a whole journal.
// On failure nothing of it is left under its own name, as far as the calls allow; `refused`
// tells that the folder would not take the temporary, or not let it replace a journal left
// there by another player.
int WriteJournal(RankFolder& folder, const RankPair& pair, bool& refused);

// Both files are written. 0, or why the journal could not be removed: one that is left is
// written out again at the next start, which changes nothing, or passed over as Stale.
int DropJournal(RankFolder& folder);

// Once the journal holds the pair: the files brought up to it and the journal removed.
// While another copy's load reads the files they are left as they are: the journal keeps
// the pair, which every load takes, until the next save or start writes it out. `dropped`
// gets the journal's removal: 0, or its error.
SaveResult WriteOut(RankFolder& folder, Targets& targets, int& dropped);

} // namespace zubi
