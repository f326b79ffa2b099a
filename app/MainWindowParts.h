// MainWindowParts.h: the one wiring of the main window's parts, used by the game, the wiring
// tests and the benchmark alike.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "ui/BoardRender.h"
#include "ui/MainWindow.h"

#include <utility>

namespace zubi {

// The program-wide game state and the platform, built before the splash opens; they only hold
// values until the main window's parts use them.
struct ProgramParts {
    GameState& state;
    MillisecondClock& clock;
    EventStep& events;
    RandomSource& random;
    EffectPlayer& sound;
};

// The parts that live with the main window, each built from the ones above it: the board and
// the window; the ranking, whose windows are modal over the main window; the game, which draws
// on the board, writes into the window and asks the ranking; and the game control. The window's
// menus, board and close are then connected to the control, the one door, which alone calls
// the ranking.
//
// Ranking is built from the main window (the owner of its windows) and the arguments given
// here; it offers Hooks(), what the game asks of it. Building the parts runs nothing: the
// window's Load starts the game side.
template <class Ranking>
struct MainWindowParts {
    template <class... RankingArgs>
    explicit MainWindowParts(const ProgramParts& p, RankingArgs&&... rankingArgs)
        : board(LoadSpriteSheet()), window(board), ranking(&window, std::forward<RankingArgs>(rankingArgs)...),
          game{p.state, board, window, p.clock, p.events, p.random, ranking.Hooks(), p.sound}, control(game)
    {
        window.Connect(control);
    }
    MainWindowParts(const MainWindowParts&) = delete;
    MainWindowParts& operator=(const MainWindowParts&) = delete;

    BoardRender board;
    MainWindow window;
    Ranking ranking;
    Game game;
    GameControl control;
};

} // namespace zubi
