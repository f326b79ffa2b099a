// CheckRanking.cpp: the rank search and the insertion of a new row.
#include "ranking/CheckRanking.h"

#include "core/Ports.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

namespace zubi {

// Places a finished game in its level's table, where inserting at the first strictly beaten rank
// keeps a descending list descending. CheckRanking runs the search and either shows the plain
// result or hands the rank to RankIn, which changes table, unsaved rows and name entry before it
// switches the view. RankCount means no rank and must be caught before InsertRow, which checks no
// bounds.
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
    // Runs from the bottom up so that each row is copied before it is overwritten; with pos at the
    // last rank nothing moves.
    for (int k = RankCount - 1; k > pos; --k) {
        scores[k] = scores[k - 1];
        names[k] = std::move(names[k - 1]);
    }
    scores[pos] = score;
    names[pos] = std::move(name);
}

void CheckRanking(const FinishedGame& game, RankingState& ranking, RankingViews& views)
{
    const int16_t pos = RankFor(ranking.Table.RankScore[LevelIndex(game.level)], game.score);
    if (pos == RankCount)
        views.ShowResult(game);
    else
        RankIn(pos, game, ranking, views);
}

void RankIn(int16_t pos, const FinishedGame& game, RankingState& ranking, RankingViews& views)
{
    const int levelIndex = static_cast<int>(LevelIndex(game.level));
    InsertRow(ranking.Table, levelIndex, pos, game.score, PlaceholderName);
    // Carries no rank, since PlaceRows searches for one again.
    ranking.Unsaved.push_back({levelIndex, game.score, PlaceholderName});
    ranking.Entry.EntryRank = static_cast<uint8_t>(pos);
    ranking.Entry.EntryName.clear();
    ranking.Entry.EntryLen = 0;
    views.ShowRankIn(game);
}

} // namespace zubi
