// SaveNewRows.h: the ranking in memory and its files after start-up: the rows this copy
// ranked in saved among what the files hold, and a stand-in table read again.
#pragma once

#include "ranking/LockDeadline.h"
#include "ranking/SaveResult.h"

#include <filesystem>

namespace zubi {

struct RankingState;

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
