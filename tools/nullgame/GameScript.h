// GameScript.h: a recorded game as text: the seed, the level, and what the player does at
// which tick.
//
//   # a comment, to the end of the line
//   seed 20270103            the random source's seed for the game (default 1)
//   level 2                  chosen from the level menu before the start (default 1)
//   tick 12 press left 100.5 37
//   tick 40 pause            delivered by the event step after the game's 40th tick
//   resume 3000              once the paused loop has returned, 3000 ms later
//   tick 90 quit
//
// A tick counts every tick of the game, those of the time out too. Steps run in the order
// written; several at one tick run in one event step. Buttons: left, right, middle.
#pragma once

#include "core/Ports.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace zubi::nullgame {

enum class StepKind { Press, Pause, ResumeInStep, Quit, ResumeAfterLoop };

struct ScriptStep {
    StepKind kind = StepKind::Press;
    int tick = 0;                       // every kind but ResumeAfterLoop
    uint32_t pausedMs = 0;              // ResumeAfterLoop: how long the game stood paused
    MouseButton button = MouseButton::Left; // Press
    float x = 0, y = 0;                 // Press, board pixels
    std::string text;                   // the line as written, for the trace
};

struct GameScript {
    uint32_t seed = 1;
    int level = 1;
    std::vector<ScriptStep> steps;
};

// Throws std::runtime_error naming the line for anything it does not understand, for ticks
// that run backwards and for a level outside 1..3.
GameScript ReadGameScript(std::istream& in);

} // namespace zubi::nullgame
