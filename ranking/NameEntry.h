// NameEntry.h: composing a name on the letter grid and committing it to the table.
#pragma once

#include "core/Ports.h"
#include "ranking/Letters.h"
#include "ranking/LockDeadline.h"
#include "ranking/SaveResult.h"

#include <filesystem>
#include <optional>

namespace zubi {

struct EntryState;
struct RankingState;

inline constexpr int LetterCellSize = 20;

// One mouse-down on the grid at (x, y) in pixels of its 200 x 120 drawing area. The left
// button appends the letter under the position, any other button (nothing: one the game has
// no name for) takes the last letter back; the name stays at most 8 long. A position beyond
// the grid picks the nearest edge cell.
void GridClick(EntryState& entry, const LetterTable& Letters, std::optional<MouseButton> button, float x, float y);

// Stores EntryName at row EntryRank of the level and in the row RankIn kept for the save,
// then saves the unsaved rows among what the files hold (SaveNewRows).
SaveResult CommitName(RankingState& ranking, Level level, const std::filesystem::path& directory,
                      const LockDeadline& deadline = LockDeadline());

} // namespace zubi
