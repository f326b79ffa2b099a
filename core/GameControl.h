// GameControl.h: start-up of the game side, the game loop, and the game menu's commands.
#pragma once

#include "core/Game.h"

namespace zubi {

enum class GamePhase { Idle, Running, TimeOut, Paused, Ranking, Over };

// Score 0, Level 1, the letter table, the empty board, then the ranking files.
void InitProgram(Game& game);
// A new game run until it is paused or over.
void StartGame(Game& game);
// Runs ticks more than 120 ms apart (TickDue) and the event step between them while Running
// is -1.
void RunGameLoop(Game& game);
// Milliseconds since LastTickTime on the wrapping counter.
uint32_t TickElapsed(Game& game);
[[noreturn]] void QuitGame(Game& game);

// The game menu. Each command acts only in the phases in which its item is enabled, so a
// click that raced a state change does nothing.
class GameControl {
public:
    explicit GameControl(Game& game);

    void OnLoad() { InitProgram(game_); }
    void OnStart();
    void OnStop();
    void OnRestart();
    void OnLevel(int level); // 1..3
    [[noreturn]] void OnEnd();
    [[noreturn]] void OnQueryUnload();

    GamePhase Phase() const;

private:
    // Tells the ranking phase from the end of the game: the tick that ends a game re-enables
    // the start and level items as soon as the ranking window has closed, while the loop
    // still runs one more event step.
    class RankingWatch final : public RankingHooks {
    public:
        explicit RankingWatch(RankingHooks& ranking) : ranking_(ranking) {}
        void BuildLetters() override { ranking_.BuildLetters(); }
        void LoadRanking() override { ranking_.LoadRanking(); }
        void CheckRanking() override;
        bool Open() const { return open_ > 0; }

    private:
        RankingHooks& ranking_;
        int open_ = 0;
    };

    void RunLoop(void (*entry)(Game&));

    RankingWatch ranking_;
    Game game_; // the caller's game, with the ranking seen through ranking_
    bool paused_ = false;
    int loops_ = 0; // loops on the stack: a start after the last tick runs inside the old one
    bool played_ = false;
};

} // namespace zubi
