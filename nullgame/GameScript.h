// GameScript.h: recorded games as text: what the player does at the menu, in a game after
// which tick, and in the ranking window, in the order written.
//
//   # a comment, to the end of the line
//   seed 20270103            the random source's seed for the games that follow (default 1)
//   level 2                  the level menu
//   start                    the start command: a game runs until it is paused or over
//   tick 12 press left 100.5 37   delivered by the event step after the game's 12th tick
//   tick 40 pause
//   resume 3000              once the paused loop has returned, 3000 ms later (or "resume")
//   tick 90 rank 2           the ranking menu: the table of level 2
//   reset                    the data menu's reset
//   spell ZUBI               in the ranking window: a left click on each letter of the grid
//   back                     ... a right click, which takes the last letter back
//   ok                       ... OK: the name is written and saved (in the rank-in view)
//   escape                   ... the window closes without writing a name
//   quit                     the quit command; "close" closes the main window
//
// A tick counts every tick of the game, those of the time out too, from its start. Every
// command may also follow "tick N". Several steps at one tick run in one event step; a
// ranking window that opens takes the steps for it that follow, and closes as by its close
// box at the first step that is not.
#pragma once

#include "core/Ports.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace zubi::nullgame {

enum class StepKind {
    // At the menu only.
    Seed,
    // Commands of the main window, at the menu or after a tick.
    Press, Pause, Resume, Start, ChooseLevel, ShowRanking, ResetRanking, Quit, CloseWindow,
    // In the ranking window.
    Spell, TakeBack, Ok, Escape,
};

struct ScriptStep {
    StepKind kind = StepKind::Press;
    std::optional<int> tick;                // delivered after the game's tick; none: at the menu
    uint32_t number = 0;                    // Seed; Resume at the menu: how long it stood paused
    Level level = Level::First;             // ChooseLevel, ShowRanking
    MouseButton button = MouseButton::Left; // Press
    float x = 0, y = 0;                     // Press, board pixels
    std::string letters;                    // Spell
    std::string text;                       // the line as written, for the trace
    int line = 0;

    bool InRankingWindow() const;
};

// Throws std::runtime_error naming the line for anything it does not understand, for ticks
// that run backwards within a game and for a level outside 1..3. A byte-order mark before
// the first line is skipped.
std::vector<ScriptStep> ReadGameScript(std::istream& in);

} // namespace zubi::nullgame
