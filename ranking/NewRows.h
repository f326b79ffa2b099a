// NewRows.h: the rows this copy's games ranked in that the files do not hold yet, and how a
// save places them among whatever the files hold by then.
#pragma once

#include "ranking/RankingTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zubi {

// One finished game's row: its level index 0..2, score and name (the placeholder until a
// name is committed).
struct NewRow {
    int LevelIndex = 0;
    int16_t Score = 0;
    std::string Name;
};

// Places each row, oldest first, as a finished game is placed: below every equal score,
// every row of the table kept bar the one pushed off the end. Returns the rows that no
// longer rank there.
std::vector<NewRow> PlaceRows(RankingTable& table, const std::vector<NewRow>& rows);

} // namespace zubi
