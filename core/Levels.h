// Levels.h: the one table of the three levels: caption, spawn coefficients, grade bands and
// the menu captions that choose and show them.
#pragma once

#include <array>

namespace zubi {

struct LevelInfo {
    const char* Name;           // the caption, UTF-8
    const char* MenuCaption;    // of both menu items, with its access key
    const char* EnglishName;    // "First", "Middle", "Top": the windows name their items by it
    // Added to a tick's spawn chance, and to the speed of a new creature.
    double SpawnBonus;
    double SpeedBonus;
    int FirstGradeScore; // the lowest score of the second grade; each further grade needs 1000 more
};

inline constexpr int LevelCount = 3;

// Indexed by level − 1. The bonuses are written as the products they are, so that a level's
// chance is the very double it has always been (3 * 0.05 is not 0.15).
inline constexpr std::array<LevelInfo, LevelCount> LevelTable = {{
    {"初級", "初級(&F)", "First", 1 * 0.05, 2.0 * 1, 3000},
    {"中級", "中級(&M)", "Middle", 2 * 0.05, 2.0 * 2, 2500},
    {"上級", "上級(&T)", "Top", 3 * 0.05, 2.0 * 3, 2000},
}};

// The level 1..3, or nullptr for any other number.
inline const LevelInfo* FindLevel(int level)
{
    return level >= 1 && level <= LevelCount ? &LevelTable[level - 1] : nullptr;
}

// "初級", "中級" or "上級" in UTF-8 for levels 1..3; empty text otherwise.
inline const char* LevelName(int level)
{
    const LevelInfo* info = FindLevel(level);
    return info ? info->Name : "";
}

} // namespace zubi
