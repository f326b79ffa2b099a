// NewRows.cpp: new rows placed by the rank rule.
#include "ranking/NewRows.h"

#include "ranking/CheckRanking.h"

namespace zubi {

// Replays rows into the table one by one, each search seeing the rows placed before it, so equal
// scores end up in list order.
std::vector<NewRow> PlaceRows(RankingTable& table, const std::vector<NewRow>& rows)
{
    std::vector<NewRow> notRanked;
    for (const NewRow& row : rows) {
        // Checked first, because the level index subscripts the table's arrays below.
        if (row.LevelIndex < 0 || row.LevelIndex >= LevelCount) {
            notRanked.push_back(row);
            continue;
        }
        const int16_t pos = RankFor(table.RankScore[row.LevelIndex], row.Score);
        if (pos == RankCount)
            notRanked.push_back(row);
        else
            InsertRow(table, row.LevelIndex, pos, row.Score, row.Name);
    }
    return notRanked;
}

} // namespace zubi
