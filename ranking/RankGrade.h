// RankGrade.h: the one-character grade of a score at a level.
#pragma once

#include "core/Levels.h"

#include <cstdint>
#include <string>

namespace zubi {

// One of "並" "上" "超" "激" "絶" "滅" in UTF-8.
std::string RankGrade(int16_t score, Level level);

} // namespace zubi
