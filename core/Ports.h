// Ports.h: the small interfaces through which the game core reaches the window system,
// the clock, the random source, the ranking and the sound. The core never sees Qt or SDL.
#pragma once

#include "core/Levels.h"

#include <cstdint>
#include <string>

namespace zubi {

// What the side panel shows that the core writes.
enum class PanelText {
    TimeLeft,      // the countdown
    Score,
    TimeOutNotice, // shown over the countdown once time is out
    LevelName,     // the caption of the chosen level
};

// The game commands whose availability the core drives.
enum class GameCommand {
    Start,
    LevelMenu, // the level choice, as a whole
    Pause,
    Resume,
};

// The sound effects the core plays.
enum class SoundEffect {
    Strike, // a hit
};

// The buttons a press on the board can come from; the window names them once at its edge.
enum class MouseButton { Left, Right, Middle };

// The board drawing operations. Columns and rows are 0..3.
class BoardDisplay {
public:
    virtual ~BoardDisplay() = default;
    virtual void DrawEmptyBoard() = 0;
    // The picture of `frame` (an index of FrameRects, never 5) into the buffer only.
    virtual void DrawHole(int column, int row, uint8_t frame) = 0;
    virtual void EraseHole(int column, int row) = 0; // and presents at once
    virtual void PresentBoard() = 0;
};

// The game's window as the core sees it: panel texts and command states; every change takes
// effect at once.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void SetPanelText(PanelText text, const std::string& utf8) = 0;
    virtual void SetPanelTextVisible(PanelText text, bool visible) = 0;
    virtual void SetCommandEnabled(GameCommand command, bool enabled) = 0;
    virtual void SetCommandVisible(GameCommand command, bool visible) = 0;
    // The mark on the choice of `level`.
    virtual void SetLevelChecked(Level level, bool checked) = 0;
};

// A 32-bit millisecond counter that only grows and wraps after 2^32 ms.
class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;
    // Milliseconds since an arbitrary start; only differences of two readings mean anything.
    virtual uint32_t Now() = 0;
};

// The window system's event step and the end of the process. A handler run by either step may
// open a modal window; the step then returns only after that window has closed.
class EventStep {
public:
    virtual ~EventStep() = default;
    // Runs every pending event to completion and returns; it never waits for one.
    virtual void RunPendingEvents() = 0;
    // As RunPendingEvents when an event is pending; otherwise waits for one until the game's
    // MillisecondClock reads `deadline`, and returns when it has run or the deadline has come.
    // The deadline is a reading of that wrapping counter: one up to 2^31 ms behind its latest
    // reading has passed, and the step then returns at once.
    virtual void WaitForEvents(uint32_t deadline) = 0;
    // Ends the process at once: no further event and no further code of the program runs.
    [[noreturn]] virtual void EndProcess() = 0;
};

// Uniform single-precision values in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    virtual float Next() = 0;
};

// A game that has ended, as the ranking is handed it.
struct FinishedGame {
    Level level = Level::First;
    int16_t score = 0;
    int16_t clicks = 0; // left presses on the board
    int16_t hits = 0;
};

// What the game side asks of the ranking.
class RankingHooks {
public:
    virtual ~RankingHooks() = default;
    virtual void BuildLetters() = 0;
    virtual void LoadRanking() = 0;
    // Ranks `game` and returns only when the ranking window has closed.
    virtual void CheckRanking(const FinishedGame& game) = 0;
    // The ranking menu: the table of `level`, modal; returns when it has closed.
    virtual void ShowRanking(Level level) = 0;
    // The data menu: every level back to the default table, saved, with its warnings.
    virtual void ResetRanking() = 0;
};

// The sound effects; PlayEffect returns at once while the sound plays on.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    virtual void PlayEffect(SoundEffect effect) = 0;
    // A game's loop is about to run: the sound gets ready, so that the first hit is not late.
    virtual void OpenForGame() = 0;
    // The loop has ended, paused or over: until the next OpenForGame the sound may rest.
    virtual void CloseAfterGame() = 0;
};

} // namespace zubi
