// NameEntry.cpp: grid clicks.
#include "ranking/NameEntry.h"

#include "ranking/EntryState.h"

#include <cmath>

namespace zubi {
namespace {

// The cell 0..count-1 under a position: rounded half to even (the default rounding mode),
// then divided by the cell size. Negative, NaN and too large positions land on the edges.
int Cell(float position, int count)
{
    const float whole = std::nearbyint(position);
    if (!(whole >= 0.0f))
        return 0;
    if (whole >= static_cast<float>(count * LetterCellSize))
        return count - 1;
    return static_cast<int>(whole) / LetterCellSize;
}

} // namespace

void GridClick(EntryState& entry, const LetterTable& Letters, std::optional<MouseButton> button, float x, float y)
{
    if (button == MouseButton::Left) {
        const int index = Cell(x, LetterColumns) + Cell(y, LetterRows) * LetterColumns;
        entry.EntryName += Letters[index];
        ++entry.EntryLen;
    } else {
        entry.EntryLen = static_cast<int16_t>(entry.EntryLen > 0 ? entry.EntryLen - 1 : 0);
        entry.EntryName.resize(static_cast<std::size_t>(entry.EntryLen));
    }
    if (entry.EntryLen > MaxNameLength) {
        entry.EntryLen = MaxNameLength;
        entry.EntryName.resize(MaxNameLength);
    }
}

} // namespace zubi
