// NullFrontEnd.h: the game's ports with no window, no sound and no files: each call is printed
// as one line of the trace, after the simulated clock's reading.
#pragma once

#include "core/Ports.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"
#include "tools/nullgame/GameScript.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>

namespace zubi {
struct GameState;
}

namespace zubi::nullgame {

// One line a call: "   121 board present".
class Trace {
public:
    Trace(std::ostream& out, const uint32_t& now) : out_(out), now_(now) {}
    void Line(const std::string& text);
    void Flush() { out_.flush(); }

private:
    std::ostream& out_;
    const uint32_t& now_;
};

class NullClock final : public MillisecondClock {
public:
    uint32_t Now() override { return now; }
    uint32_t now = 0;
};

class PrintingBoard final : public BoardDisplay {
public:
    explicit PrintingBoard(Trace& trace) : trace_(trace) {}
    void DrawEmptyBoard() override;
    void DrawHole(int column, int row, uint8_t frame) override;
    void EraseHole(int column, int row) override;
    void PresentBoard() override;

private:
    Trace& trace_;
};

class PrintingWindow final : public GameWindow {
public:
    explicit PrintingWindow(Trace& trace) : trace_(trace) {}
    void SetPanelText(PanelText text, const std::string& utf8) override;
    void SetPanelTextVisible(PanelText text, bool visible) override;
    void SetCommandEnabled(GameCommand command, bool enabled) override;
    void SetCommandVisible(GameCommand command, bool visible) override;
    void SetLevelChecked(int level, bool checked) override;

private:
    Trace& trace_;
};

class PrintingSound final : public EffectPlayer {
public:
    explicit PrintingSound(Trace& trace) : trace_(trace) {}
    void PlayEffect(SoundEffect effect) override;
    void OpenForGame() override;
    void CloseAfterGame() override;

private:
    Trace& trace_;
};

// The ranking rules on the default table, as a first start without files has it; the
// ranking window stands in as a line that says what it shows, and closes at once, so a
// rank-in keeps its placeholder name. Nothing is read or written.
class StandInRanking final : public RankingHooks, private RankingViews {
public:
    // The ranking reads nothing of the game's state: a finished game comes as a value.
    StandInRanking(Trace& trace, const GameState& /*game*/) : trace_(trace) {}
    void BuildLetters() override;
    void LoadRanking() override;
    void CheckRanking(const FinishedGame& game) override;
    void ShowRanking(Level level) override;
    void ResetRanking() override;

private:
    void ShowResult(const FinishedGame& game) override;
    void ShowRankIn(const FinishedGame& game) override;
    static std::string Shown(const RankingTable& table, const FinishedGame& game); // the level's table, grades, hit rate

    Trace& trace_;
    RankingState ranking_;
};

// The event step: simulated time passes at once to the deadline the loop asks for, and the
// script's steps come in the event step after the tick they name. `deliver` runs one step.
class ScriptedEvents final : public EventStep {
public:
    ScriptedEvents(Trace& trace, NullClock& clock, std::deque<ScriptStep>& steps)
        : trace_(trace), clock_(clock), steps_(steps) {}
    void RunPendingEvents(uint32_t waitMs) override;
    [[noreturn]] void EndProcess() override;

    std::function<void(const ScriptStep&)> deliver;

private:
    Trace& trace_;
    NullClock& clock_;
    std::deque<ScriptStep>& steps_;
    int ticks_ = 0; // of the game so far
};

} // namespace zubi::nullgame
