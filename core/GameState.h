// GameState.h: the program-wide variables of one game.
#pragma once

#include "core/Levels.h"
#include "core/SpriteLayout.h"

#include <cstdint>

namespace zubi {

inline constexpr int32_t TicksPerGame = 200;

enum HoleStates : uint8_t { HoleEmpty = 0, HoleUp = 1, HoleStruck = 2 };

// Hole arrays are indexed [row][column]. Everything is zero at process start but the level,
// which is the one start-up sets: a level has no zero.
struct GameState {
    bool Running = false; // while the game loop is to run
    uint32_t LastTickTime = 0;
    int32_t TickNo = 0;
    uint8_t HoleState[BoardSize][BoardSize] = {};
    uint8_t HoleFrame[BoardSize][BoardSize] = {};
    uint8_t HoleSpeed[BoardSize][BoardSize] = {};
    int32_t HoleCharge[BoardSize][BoardSize] = {};
    uint8_t ActiveHoles = 0;
    int16_t Score = 0;
    zubi::Level Level = zubi::Level::First;
    int16_t Clicks = 0;
    int16_t Hits = 0;
};

} // namespace zubi
