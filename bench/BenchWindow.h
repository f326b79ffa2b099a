// BenchWindow.h: the one place where the benchmark builds the game's parts in its own process,
// as app/main.cpp builds them: the strike sound, the real clock, the two event
// steps under test with the observing one that the windows are wired to, and a main window
// with its game state, loaded and shown, without the ranking window.
#pragma once

#include "bench/ObservedEventStep.h"
#include "bench/SpinningEventStep.h"
#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "sound/StrikeSound.h"
#include "ui/BoardRender.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace zubi::bench {

// Shared by every window of a run.
struct Session {
    StrikeSound effects{ChooseStrikeBackEnds()};
    SteadyMillisecondClock clock;
    QtEventStep quiet{clock};
    SpinningEventStep spinning;
    ObservedEventStep observed{quiet};
};

// Keeps no table and opens no window.
class UnmeasuredRanking final : public RankingHooks {
public:
    void BuildLetters() override {}
    void LoadRanking() override {}
    void CheckRanking() override {}
};

class BenchWindow {
public:
    // level: 1..3, chosen from the game menu's command as a player would.
    BenchWindow(Session& session, int level);

    GameState& State() { return state_; }
    MainWindow& Window() { return window_; }
    GameControl& Control() { return control_; }
    unsigned long XWindow() const; // the native window, for the player at the display

private:
    GameState state_;
    Mt19937Random random_;
    UnmeasuredRanking ranking_;
    BoardRender board_;
    MainWindow window_;
    Game game_;
    GameControl control_;
};

} // namespace zubi::bench
