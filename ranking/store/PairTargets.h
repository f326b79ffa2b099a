// PairTargets.h: the two ranking files as a save writes them, journalled or in place: opened,
// locked for writing, written, synced and closed in the one order that keeps them a pair.
// Only the store's own files use it.
#pragma once

#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFolder.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/SaveResult.h"

#include <array>
#include <string>

namespace zubi {

struct Target {
    const char* Name;
    const std::string& Bytes;
    bool Truncate; // the names file ends where its text does; the score file keeps its tail
    Descriptor Fd;
};

// The score file first: its descriptor carries the write lock.
using Targets = std::array<Target, 2>;

Targets TargetsOf(const RankPair& pair);

// Opens what was not opened yet, creating a missing file. 0, or the errno with the failing
// target's name in `failed`.
int OpenTargets(RankFolder& folder, Targets& targets, const char*& failed);

// 0, or EWOULDBLOCK while another copy's load reads the files. A file system without locks
// lets the write go ahead.
int LockForWriting(RankFolder& folder, Targets& targets);

// Writes each opened target, then syncs each, then closes them, the score file last: its
// close releases the write lock once both files are on disk. Both writes come before either
// sync, so that written in place the two files differ only between the two writes. 0, or the
// errno with the failing target's name in `failed` (null: the folder).
int WriteTargets(RankFolder& folder, Targets& targets, const char*& failed);

// The save's failure at `failed` (null: the folder).
SaveResult FailedAt(RankFolder& folder, const char* failed, int error);

} // namespace zubi
