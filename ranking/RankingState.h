// RankingState.h: everything the ranking keeps for the process: table, entry, letters.
#pragma once

#include "ranking/EntryState.h"
#include "ranking/Letters.h"
#include "ranking/NewRows.h"
#include "ranking/RankingTable.h"

#include <vector>

namespace zubi {

// One instance for the process, owned by main; a test makes a fresh one.
struct RankingState {
    RankingTable Table;
    EntryState Entry;
    LetterTable Letters{};
    // The rows ranked in since the last save that went through, oldest first; the last is
    // the one the rank-in window names. A save places them among what the files hold then,
    // so that no row another copy of the game saved meanwhile is lost.
    std::vector<NewRow> Unsaved;
    // The default table, taken at start-up while another copy of the game was writing the
    // files: they hold a ranking this copy has not read yet.
    bool TableStandsIn = false;
};

} // namespace zubi
