// Levels.h: the one table of the three levels: caption, spawn coefficients, grade bands and
// the menu captions that choose and show them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// A level of the game; its number (1..3) is the one the player and the stored files know.
enum class Level : uint8_t { First = 1, Middle = 2, Top = 3 };

inline constexpr std::array<Level, LevelCount> AllLevels = {Level::First, Level::Middle, Level::Top};

// The level's row in every table kept per level (0..2): the one place a level becomes an index.
inline constexpr size_t LevelIndex(Level level) { return static_cast<size_t>(level) - 1; }
inline constexpr int LevelNumber(Level level) { return static_cast<int>(level); }

// The level numbered 1..3, or none for any other number.
inline constexpr std::optional<Level> LevelFromNumber(int number)
{
    if (number < 1 || number > LevelCount)
        return std::nullopt;
    return static_cast<Level>(number);
}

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

inline const LevelInfo& InfoOf(Level level) { return LevelTable[LevelIndex(level)]; }

} // namespace zubi
