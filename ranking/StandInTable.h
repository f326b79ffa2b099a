// StandInTable.h: the default table a start-up took while another copy of the game was
// writing the files. It is read again when the ranking is next wanted, and never saved over
// the ranking it stands in for.
#pragma once

#include "ranking/SaveResult.h"

#include <filesystem>

namespace zubi {

struct RankingState;

// Reads the files again for a table that stands in for them; while they still cannot be
// read, the stand-in stays.
void ReadAgainIfStandingIn(const std::filesystem::path& directory, RankingState& ranking);

// Saves the table after the name at row EntryRank of the level (1..3) was committed. A table
// that stands in for the files gives them only that row, placed among what they hold.
SaveResult SaveCommittedRow(RankingState& ranking, int level, const std::filesystem::path& directory);

} // namespace zubi
