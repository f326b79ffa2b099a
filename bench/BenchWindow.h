// BenchWindow.h: one game state and main window, wired as main wires them but with the
// benchmark's event step and no ranking window, loaded and shown.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ui/BoardRender.h"
#include "ui/MainWindow.h"

namespace zubi::bench {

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
    BenchWindow(MillisecondClock& clock, EventStep& events, EffectPlayer& sound, int level);

    GameState& State() { return state_; }
    MainWindow& Window() { return window_; }
    GameControl& Control() { return control_; }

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
