// CheckRanking.h: places a finished game's score in its level's table.
#pragma once

#include "ranking/RankingTable.h"

#include <cstdint>
#include <string>

namespace zubi {

struct FinishedGame;
struct RankingState;
class RankingViews;

// The first rank whose score `score` beats strictly (ties go below), or RankCount for none.
int16_t RankFor(const std::array<int16_t, RankCount>& scores, int score);

// Moves ranks pos..8 of the level index (0..2) down one, drops rank 9, writes the row at pos.
void InsertRow(RankingTable& table, int levelIndex, int pos, int16_t score, std::string name);

// Finds the first rank of the game's level whose score the game's beats strictly (ties go
// below) and calls RankIn there; with no such rank shows the result view.
void CheckRanking(const FinishedGame& game, RankingState& ranking, RankingViews& views);

// Moves ranks pos..8 down one, drops rank 9, writes the score with the placeholder name at
// pos, keeps the row for the next save, resets the entry and shows the rank-in view.
// pos 0..9. Writes no file.
void RankIn(int16_t pos, const FinishedGame& game, RankingState& ranking, RankingViews& views);

} // namespace zubi
