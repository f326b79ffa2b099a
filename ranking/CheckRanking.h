// CheckRanking.h: places a finished game's score in its level's table.
#pragma once

#include "ranking/RankingTable.h"

#include <cstdint>
#include <string>

namespace zubi {

struct GameState;
struct RankingState;
class RankingViews;

// The first rank whose score `score` beats strictly (ties go below), or RankCount for none.
int16_t RankFor(const std::array<int16_t, RankCount>& scores, int score);

// Moves ranks pos..8 of the level index (0..2) down one, drops rank 9, writes the row at pos.
void InsertRow(RankingTable& table, int levelIndex, int pos, int16_t score, std::string name);

// Finds the first rank whose score the game's Score beats strictly (ties go below) and
// calls RankIn there; with no such rank shows the result view. A Level outside 1..3 has
// no table and gets the result view.
void CheckRanking(const GameState& game, RankingState& ranking, RankingViews& views);

// Moves ranks pos..8 down one, drops rank 9, writes Score with the placeholder name at
// pos, keeps the row for the next save, resets the entry and shows the rank-in view.
// pos 0..9. Writes no file.
void RankIn(int16_t pos, const GameState& game, RankingState& ranking, RankingViews& views);

} // namespace zubi
