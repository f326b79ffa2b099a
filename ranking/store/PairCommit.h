// PairCommit.h: both ranking files written as one step, through the journal or, where the
// folder takes no new file, in place.
#pragma once

#include "ranking/store/RankFolder.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/SaveResult.h"

namespace zubi {

// Writes the score file's first 60 bytes and the whole names file; the folder must be
// Exclusive, else nothing is written and the result says AnotherCopySaving. Both files must
// be regular files (or missing) before anything is written. Where the folder refuses the
// journal (no new file may be made there) the files are written in place, each synced;
// otherwise, once the journal holds the pair, a kill or a failed write anywhere leaves it
// for the next start to finish.
SaveResult CommitPair(RankFolder& folder, const RankPair& pair);

} // namespace zubi
