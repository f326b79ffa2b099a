// Game.h: the game state together with the ports that the core's routines reach out through.
// The main window's parts build one from the real platform; a test or the null front end
// builds one from its own ports.
#pragma once

#include "core/GameState.h"
#include "core/Ports.h"

namespace zubi {

struct Game {
    GameState& state;
    BoardDisplay& board;
    GameWindow& window;
    MillisecondClock& clock;
    EventStep& events;
    RandomSource& random;
    RankingHooks& ranking;
    EffectPlayer& sound;
};

} // namespace zubi
