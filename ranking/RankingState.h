// RankingState.h: everything the ranking keeps for the process: table, entry, letters.
#pragma once

#include "ranking/EntryState.h"
#include "ranking/Letters.h"
#include "ranking/RankingTable.h"

namespace zubi {

// One instance for the process, owned by main; a test makes a fresh one.
struct RankingState {
    RankingTable Table;
    EntryState Entry;
    LetterTable Letters{};
};

} // namespace zubi
