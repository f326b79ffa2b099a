// EntryState.h: the name being composed on the letter grid for the row that ranked in.
#pragma once

#include <cstdint>
#include <string>

namespace zubi {

inline constexpr int16_t MaxNameLength = 8;

// Reset by RankIn, changed by grid clicks, read by the commit. EntryLen is always the
// length of EntryName, 0..8; the grid offers only one-byte characters.
struct EntryState {
    uint8_t EntryRank = 0;
    std::string EntryName;
    int16_t EntryLen = 0;
};

} // namespace zubi
