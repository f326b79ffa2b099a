// NameEntry.h: composing a name on the letter grid.
#pragma once

#include "core/Ports.h"
#include "ranking/Letters.h"
#include <optional>

namespace zubi {

struct EntryState;

inline constexpr int LetterCellSize = 20;

// One mouse-down on the grid at (x, y) in pixels of its 200 x 120 drawing area. The left
// button appends the letter under the position, any other button (nothing: one the game has
// no name for) takes the last letter back; the name stays at most 8 long. A position beyond
// the grid picks the nearest edge cell.
void GridClick(EntryState& entry, const LetterTable& Letters, std::optional<MouseButton> button, float x, float y);

} // namespace zubi
