// RankGrade.cpp: grade bands of a thousand points each, starting lower as the level rises.
#include "ranking/RankGrade.h"

#include <array>

namespace zubi {

std::string RankGrade(int16_t score, int level)
{
    // The lowest score of "上" per level; every further grade needs another thousand.
    static constexpr std::array<int, 3> firstBand = {3000, 2500, 2000};
    static constexpr std::array<const char*, 6> grades = {"並", "上", "超", "激", "絶", "滅"};
    if (level < 1 || level > 3)
        return {};
    const int above = score - firstBand[level - 1];
    if (above < 0)
        return grades[0];
    const int band = above / 1000 + 1;
    return grades[band < 5 ? band : 5];
}

} // namespace zubi
