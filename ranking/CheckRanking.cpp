// CheckRanking.cpp: the rank search and the insertion of a new row.
#include "ranking/CheckRanking.h"

#include "core/GameState.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

namespace zubi {

void CheckRanking(const GameState& game, RankingState& ranking, RankingViews& views)
{
    if (!HasTable(game.Level)) {
        views.ShowResult();
        return;
    }
    const auto& scores = ranking.Table.RankScore[game.Level - 1];
    int16_t pos = RankCount;
    for (int16_t i = 0; i < RankCount; ++i) {
        if (game.Score > scores[i]) {
            pos = i;
            break;
        }
    }
    if (pos == RankCount)
        views.ShowResult();
    else
        RankIn(pos, game, ranking, views);
}

void RankIn(int16_t pos, const GameState& game, RankingState& ranking, RankingViews& views)
{
    const int level = game.Level - 1;
    auto& scores = ranking.Table.RankScore[level];
    auto& names = ranking.Table.RankName[level];
    for (int k = RankCount - 1; k > pos; --k) {
        scores[k] = scores[k - 1];
        names[k] = names[k - 1];
    }
    scores[pos] = game.Score;
    names[pos] = PlaceholderName;
    ranking.Entry.EntryRank = static_cast<uint8_t>(pos);
    ranking.Entry.EntryName.clear();
    ranking.Entry.EntryLen = 0;
    views.ShowRankIn();
}

} // namespace zubi
