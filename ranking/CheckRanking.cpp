// CheckRanking.cpp: the rank search and the insertion of a new row.
#include "ranking/CheckRanking.h"

#include "core/GameState.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

namespace zubi {

int16_t RankFor(const std::array<int16_t, RankCount>& scores, int score)
{
    for (int16_t i = 0; i < RankCount; ++i) {
        if (score > scores[i])
            return i;
    }
    return RankCount;
}

void InsertRow(RankingTable& table, int levelIndex, int pos, int16_t score, std::string name)
{
    auto& scores = table.RankScore[levelIndex];
    auto& names = table.RankName[levelIndex];
    for (int k = RankCount - 1; k > pos; --k) {
        scores[k] = scores[k - 1];
        names[k] = std::move(names[k - 1]);
    }
    scores[pos] = score;
    names[pos] = std::move(name);
}

void CheckRanking(const GameState& game, RankingState& ranking, RankingViews& views)
{
    if (!HasTable(LevelNumber(game.Level))) {
        views.ShowResult();
        return;
    }
    const int16_t pos = RankFor(ranking.Table.RankScore[LevelIndex(game.Level)], game.Score);
    if (pos == RankCount)
        views.ShowResult();
    else
        RankIn(pos, game, ranking, views);
}

void RankIn(int16_t pos, const GameState& game, RankingState& ranking, RankingViews& views)
{
    const auto index = static_cast<int>(LevelIndex(game.Level));
    InsertRow(ranking.Table, index, pos, game.Score, PlaceholderName);
    ranking.Unsaved.push_back({index, game.Score, PlaceholderName});
    ranking.Entry.EntryRank = static_cast<uint8_t>(pos);
    ranking.Entry.EntryName.clear();
    ranking.Entry.EntryLen = 0;
    views.ShowRankIn();
}

} // namespace zubi
