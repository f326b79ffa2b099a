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
    // The default table, taken at start-up while another copy of the game was writing the
    // files: they hold a ranking this copy has not read, and must not be saved over.
    bool TableStandsIn = false;
};

} // namespace zubi
