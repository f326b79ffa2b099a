// NullFrontEnd.h: the game's ports with no window and no sound: each call is printed as a
// line of the trace, after the simulated clock's reading; a tick is one line, the board as the
// player would see it once the tick has presented it.
#pragma once

#include "core/Ports.h"
#include "nullgame/GameScript.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace zubi::nullgame {

struct ProcessEnded {};

// One line a call: "   121 sound strike". A tick's present is held as the line of that tick
// until anything else is printed, so that the tick's countdown joins it.
class Trace {
public:
    Trace(std::ostream& out, const uint32_t& now) : out_(out), now_(now) {}
    void Line(const std::string& text);
    // The board after the game's `tick`-th present; the countdown may still join it.
    void Tick(int tick, const std::string& board);
    void TimeLeft(const std::string& text);
    void Flush();
    // The process has ended: nothing the program would still do is printed, only what the
    // player did not get to do (Unplayed).
    void End() { ended_ = true; }
    void Unplayed(const std::string& text);

private:
    void Print(uint32_t time, const std::string& text);
    std::ostream& out_;
    const uint32_t& now_;
    struct PendingTick {
        uint32_t time;
        int tick;
        std::string board;
        std::string timeLeft;
    };
    std::optional<PendingTick> pending_;
    bool ended_ = false;
};

class NullClock final : public MillisecondClock {
public:
    uint32_t Now() override { return now; }
    uint32_t now = 0;
};

// Keeps the buffer's picture, cell by cell: '.' the empty hole, else the frame drawn there.
class PrintingBoard final : public BoardDisplay {
public:
    explicit PrintingBoard(Trace& trace) : trace_(trace) {}
    void DrawEmptyBoard() override;
    void DrawHole(int column, int row, uint8_t frame) override;
    void EraseHole(int column, int row) override;
    void PresentBoard() override;

    int Ticks() const { return presents_; } // of this game: each tick presents once

    // The cell of the latest DrawHole, and how many there have been.
    int lastColumn = -1, lastRow = -1, draws = 0;

private:
    std::string Picture() const; // four rows, top first, "|" between them
    Trace& trace_;
    char cells_[4][4] = {};
    int presents_ = 0; // since the empty board a game starts with
};

class PrintingWindow final : public GameWindow {
public:
    explicit PrintingWindow(Trace& trace) : trace_(trace) {}
    void SetPanelText(PanelText text, const std::string& utf8) override;
    void SetPanelTextVisible(PanelText text, bool visible) override;
    void SetCommandEnabled(GameCommand command, bool enabled) override;
    void SetCommandVisible(GameCommand command, bool visible) override;
    void SetLevelChecked(Level level, bool checked) override;

    // While a press is delivered the score is not printed: the press's own line tells it.
    bool quietScore = false;
    std::string score = "0";
    int scoreWrites = 0;

private:
    Trace& trace_;
};

class PrintingSound final : public EffectPlayer {
public:
    explicit PrintingSound(Trace& trace) : trace_(trace) {}
    void PlayEffect(SoundEffect effect) override;
    void OpenForGame() override;
    void CloseAfterGame() override;

    bool quietStrike = false; // as quietScore
    int strikes = 0;

private:
    Trace& trace_;
};

// The event step: simulated time passes at once to the deadline the loop asks for, and the
// script's steps for a tick come in the event step after it. `deliver` runs one step.
class ScriptedEvents final : public EventStep {
public:
    ScriptedEvents(Trace& trace, NullClock& clock, const PrintingBoard& board, std::deque<ScriptStep>& steps)
        : trace_(trace), clock_(clock), board_(board), steps_(steps) {}
    void RunPendingEvents() override;
    void WaitForEvents(uint32_t deadline) override;
    // Throws ProcessEnded: the driver lists what was not played and ends.
    [[noreturn]] void EndProcess() override;

    std::function<void(const ScriptStep&)> deliver;

private:
    void Pass(uint32_t waitMs);
    Trace& trace_;
    NullClock& clock_;
    const PrintingBoard& board_;
    std::deque<ScriptStep>& steps_;
};

} // namespace zubi::nullgame
