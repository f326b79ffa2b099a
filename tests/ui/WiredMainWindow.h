// WiredMainWindow.h: the main window and its parts, built by the game's own wiring with the
// platform and the ranking replaced by recording fakes; then loaded.
#pragma once

#include "app/MainWindowParts.h"
#include "core/GameState.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/ui/RecordingRanking.h"

namespace zubi::test {

struct WiredMainWindow {
    WiredMainWindow() { window.Load(); }

    // The program-wide state and the platform.
    GameState state;
    FakeClock clock;
    FakeEvents events{clock};
    ScriptedRandom random;
    FakeSound sound;
    // The main window's parts, and names for them.
    MainWindowParts<RecordingRanking> parts{ProgramParts{state, clock, events, random, sound}};
    BoardRender& board = parts.board;
    MainWindow& window = parts.window;
    RecordingRanking& ranking = parts.ranking;
    Game& game = parts.game;
    GameControl& control = parts.control;
};

} // namespace zubi::test
