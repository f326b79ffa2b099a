// SaveNewRows.h: the ranking in memory and its files after start-up: a name committed, the
// rows this copy ranked in saved among what the files hold, and a stand-in table read again.
#pragma once

#include "core/Levels.h"
#include "ranking/store/LockDeadline.h"
#include "ranking/store/SaveResult.h"

#include <filesystem>

namespace zubi {

struct RankingState;

// Stores EntryName at row EntryRank of the level and in the row RankIn kept for the save,
// then saves the unsaved rows among what the files hold (SaveNewRows).
SaveResult CommitName(RankingState& ranking, Level level, const std::filesystem::path& directory,
                      const LockDeadline& deadline = LockDeadline());

// Saves the rows ranked in since the last save that went through (Unsaved), placed among
// what the files hold now. Once saved, the table in memory is what the files hold and no
// row is left unsaved; otherwise every row stays for the next save.
SaveResult SaveNewRows(RankingState& ranking, const std::filesystem::path& directory,
                       const LockDeadline& deadline = LockDeadline());

// A table that stood in for files another copy was writing at start-up is read again, with
// this copy's unsaved rows placed on it; while the files still cannot be read, it stays.
void ReadAgainIfStandingIn(const std::filesystem::path& directory, RankingState& ranking,
                           const LockDeadline& deadline = LockDeadline());

} // namespace zubi
