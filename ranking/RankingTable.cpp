// RankingTable.cpp: the default table.
#include "ranking/RankingTable.h"

namespace zubi {

// Fills the levels alike, rank 9 getting 2000 - 200 * 9 = 200, and sets the two differing names
// after the inner loop, which would overwrite them.
RankingTable DefaultTable()
{
    RankingTable table;
    for (int level = 0; level < LevelCount; ++level) {
        for (int rank = 0; rank < RankCount; ++rank) {
            table.RankScore[level][rank] = static_cast<int16_t>(2000 - 200 * rank);
            table.RankName[level][rank] = "Pum";
        }
        table.RankName[level][1] = "Vimo";
        table.RankName[level][2] = "QX";
    }
    return table;
}

} // namespace zubi
