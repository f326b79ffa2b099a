// InPlaceWrite.h: the save of a folder that takes no journal: both ranking files written in
// place, their room taken first and their old bytes put back if a write fails.
#pragma once

#include "ranking/store/PairTargets.h"
#include "ranking/store/RankFolder.h"
#include "ranking/store/SaveResult.h"

namespace zubi {

// The folder takes no journal: the files written in place, the score file first, as the
// game always wrote them, both before either is synced. Another copy never reads them half
// written. Both files' room is taken before their first byte changes, so that a full disk
// or a file-size limit refuses the save with the old pair intact; a write that still fails
// (EIO) puts the old bytes back.
// A target the caller found missing (no descriptor) is made here.
SaveResult WriteInPlace(RankFolder& folder, Targets& targets);

} // namespace zubi
