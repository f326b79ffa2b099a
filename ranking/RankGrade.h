// RankGrade.h: the one-character grade of a score at a level.
#pragma once

#include <cstdint>
#include <string>

namespace zubi {

// One of "並" "上" "超" "激" "絶" "滅" in UTF-8; empty text for a level other than 1..3.
std::string RankGrade(int16_t score, int level);

} // namespace zubi
