// GameControl.h: start-up of the game side, the game loop, and the game menu's commands.
#pragma once

#include "core/Game.h"

namespace zubi {

enum class GamePhase { Idle, Running, TimeOut, Paused, Ranking, Over };

// Score 0, Level 1, the letter table, the empty board, then the ranking files.
void InitProgram(Game& game);
// A new game run until it is paused or over.
void StartGame(Game& game);
// Runs ticks more than 120 ms apart and the event step between them while Running is -1.
void RunGameLoop(Game& game);
uint32_t TickElapsed(Game& game);
[[noreturn]] void QuitGame(Game& game);

// The game menu. Each command acts only in the phases in which its item is enabled, so a
// click that raced a state change does nothing.
class GameControl {
public:
    explicit GameControl(Game& game) : game_(game) {}

    void OnLoad() { InitProgram(game_); }
    void OnStart();
    void OnStop();
    void OnRestart();
    void OnLevel(int level); // 1..3
    [[noreturn]] void OnEnd();
    [[noreturn]] void OnQueryUnload();

    GamePhase Phase() const;

private:
    void RunLoop(void (*entry)(Game&));

    Game& game_;
    bool paused_ = false;
    bool inLoop_ = false;
    bool played_ = false;
};

} // namespace zubi
