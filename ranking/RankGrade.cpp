// RankGrade.cpp: grade bands of a thousand points each, from where the level table starts them.
#include "ranking/RankGrade.h"

#include "core/Levels.h"

#include <array>

namespace zubi {

std::string RankGrade(int16_t score, Level level)
{
    static constexpr std::array<const char*, 6> grades = {"並", "上", "超", "激", "絶", "滅"};
    const int above = score - InfoOf(level).FirstGradeScore;
    if (above < 0)
        return grades[0];
    const int band = above / 1000 + 1;
    return grades[band < 5 ? band : 5];
}

} // namespace zubi
