// BenchWindow.h: the one place where the benchmark builds the game's parts in its own process:
// the strike sound, the real clock, the two event steps under test with the observing one that
// the windows are wired to, and a main window built by the game's own wiring, loaded and shown,
// without the ranking window.
#pragma once

#include "app/MainWindowParts.h"
#include "bench/ObservedEventStep.h"
#include "bench/SpinningEventStep.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "sound/StrikeChoice.h"
#include "sound/StrikeSound.h"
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

// Keeps no table and opens no window; the ranking and data menus do nothing.
class UnmeasuredRanking final : public RankingHooks {
public:
    explicit UnmeasuredRanking(QWidget*) {}
    void BuildLetters() override {}
    void LoadRanking() override {}
    void CheckRanking(const FinishedGame&) override {}
    void ShowRanking(Level) override {}
    void ResetRanking() override {}
    RankingHooks& Hooks() { return *this; }
};

class BenchWindow {
public:
    // level: 1..3, chosen from the game menu's command as a player would.
    BenchWindow(Session& session, int level);

    GameState& State() { return state_; }
    MainWindow& Window() { return parts_.window; }
    GameControl& Control() { return parts_.control; }
    unsigned long XWindow() const; // the native window, for the player at the display

private:
    GameState state_;
    Mt19937Random random_;
    MainWindowParts<UnmeasuredRanking> parts_;
};

} // namespace zubi::bench
