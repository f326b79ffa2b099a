// WiredMainWindow.h: the main window and its parts, built and connected in the order app/main.cpp
// builds them, with the platform and the ranking replaced by recording fakes; then loaded.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/ui/RecordingRanking.h"
#include "ui/BoardRender.h"
#include "ui/MainWindow.h"

namespace zubi::test {

struct WiredMainWindow {
    WiredMainWindow()
    {
        window.Connect(control,
                       {[this](int level) { ranking.ShowRanking(level); }, [this] { ranking.ResetFromMenu(); }});
        window.Load();
    }

    // The program-wide state and the platform.
    GameState state;
    FakeClock clock;
    FakeEvents events{clock};
    ScriptedRandom random;
    FakeSound sound;
    // The main window's parts.
    BoardRender board{LoadSpriteSheet()};
    MainWindow window{board};
    RecordingRanking ranking{&window};
    Game game{state, board, window, clock, events, random, ranking, sound};
    GameControl control{game};
};

} // namespace zubi::test
