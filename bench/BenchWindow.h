// BenchWindow.h: one game state and main window, wired as main wires them but with the
// benchmark's event step and no ranking window, loaded and shown.
#pragma once

#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ui/MainWindow.h"

#include <memory>

namespace zubi::bench {

class BenchWindow {
public:
    // level: 1..3, chosen from the game menu's command as a player would.
    BenchWindow(MillisecondClock& clock, EventStep& events, EffectPlayer& sound, int level);

    GameState& State() { return state_; }
    MainWindow& Window() { return *window_; }

private:
    GameState state_;
    Mt19937Random random_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace zubi::bench
