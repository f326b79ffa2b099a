// GameControl.h: the one door into the game: start-up, the game menu's commands, the ranking
// and data menus, the board's presses and the close, and the game loop they run.
#pragma once

#include "core/Game.h"

namespace zubi {

enum class GamePhase { Idle, Running, TimeOut, Paused, Ranking, Over };

// Every input the window delivers enters here, in the game's words. Each command acts only in
// the phases in which its item is enabled, so a click that raced a state change does nothing.
class GameControl {
public:
    // Holds the caller's game; nothing runs until Load.
    explicit GameControl(Game& game) : game_(game) {}
    GameControl(const GameControl&) = delete;
    GameControl& operator=(const GameControl&) = delete;

    // The main window's Load: Score 0, Level 1, the letter table, the empty board, then the
    // ranking files.
    void Load();
    // Start and Resume return only when the loop they enter ends: paused, or the game over.
    void Start();
    void Pause();
    void Resume();
    void ChooseLevel(Level level);
    // The ranking menu: the table of `level`, modal, also during a game, which stands still
    // until it has closed. The data menu's reset: every level's table back to the default,
    // saved at once; a game goes on. Neither acts while the ranking window that ends a game
    // holds the main window.
    void ShowRanking(Level level);
    void ResetRanking();
    // A press on the board at (x, y), board pixels as the board reports them; only the left
    // button strikes.
    void PressBoard(MouseButton button, float x, float y);
    // The quit command, and the main window's close, which is never refused: both end the
    // process at once, from wherever they come.
    [[noreturn]] void Quit();
    [[noreturn]] void CloseWindow();

    GamePhase Phase() const;

private:
    // A new game run until it is paused or over.
    void StartGame();
    // Runs ticks more than 120 ms apart (TickDue) and the event step between them while Running.
    void RunGameLoop();
    // Holds the strike sound while the loop entered by `entry` runs.
    void RunLoop(void (GameControl::*entry)());

    Game& game_;
    bool paused_ = false;
    int loops_ = 0;   // loops on the stack: a start after the last tick runs inside the old one
    int ticking_ = 0; // ticks on the stack: the only events a tick lets run are the ranking window's
    bool played_ = false;
};

} // namespace zubi
