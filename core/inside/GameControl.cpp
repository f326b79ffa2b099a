// GameControl.cpp: the game loop, the menu state machine, the ranking and data menus and the
// board's presses.
//
// One tick end to end: the start command enters RunGameLoop, which waits in the event step
// until the counter reads more than 120 ms past LastTickTime, takes the new LastTickTime, and
// runs GameTick (holes drawn into the buffer, the board presented, maybe a spawn, the
// countdown). One strike: a left press delivered by that event step comes in through
// PressBoard and calls Strike, which scores and plays the sound at once and draws the struck
// frame for the next present.
#include "core/GameControl.h"

#include "core/Levels.h"
#include "core/TickPacer.h"
#include "core/inside/GameTick.h"
#include "core/inside/NewGame.h"
#include "core/inside/Strike.h"

#include <cstdlib>

namespace zubi {
namespace {

// Counts itself on the stack for as long as it lives.
struct Nested {
    explicit Nested(int& depth) : depth(depth) { ++depth; }
    ~Nested() { --depth; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    int& depth;
};

void InitProgram(Game& game)
{
    game.state.Score = 0;
    game.state.Level = Level::First;
    game.ranking.BuildLetters();
    game.board.DrawEmptyBoard();
    game.ranking.LoadRanking();
}

// Milliseconds since LastTickTime on the wrapping counter.
uint32_t TickElapsed(Game& game)
{
    return ElapsedMs(game.state.LastTickTime, game.clock.Now());
}

[[noreturn]] void QuitGame(Game& game)
{
    game.state.Running = false;
    game.events.EndProcess();
    std::abort(); // an event step that failed to end the process must not let the game go on
}

} // namespace

void GameControl::Load()
{
    InitProgram(game_);
}

void GameControl::StartGame()
{
    NewGame(game_.state, game_.board, game_.random);
    ShowScore(game_);
    game_.state.Running = true;
    RunGameLoop();
}

void GameControl::RunGameLoop()
{
    GameState& s = game_.state;
    s.LastTickTime = game_.clock.Now();
    while (s.Running) {
        if (TickDue(TickElapsed(game_))) {
            s.LastTickTime = game_.clock.Now();
            const Nested tick(ticking_);
            GameTick(game_);
        }
        // Waiting here for the next event or the tick deadline, rather than polling, is what
        // keeps the CPU idle; a tick that ended the game leaves nothing to wait for.
        if (s.Running)
            game_.events.WaitForEvents(NextTickDue(s.LastTickTime));
        else
            game_.events.RunPendingEvents();
    }
}

GamePhase GameControl::Phase() const
{
    if (paused_)
        return GamePhase::Paused;
    if (game_.state.Running)
        return game_.state.TickNo < TicksPerGame ? GamePhase::Running : GamePhase::TimeOut;
    // A tick lets events run only from the ranking window that ends the game; the start and
    // level items come back once it has closed, while the loop still runs one more event step.
    if (ticking_ > 0)
        return GamePhase::Ranking;
    return played_ ? GamePhase::Over : GamePhase::Idle;
}

void GameControl::RunLoop(void (GameControl::*entry)())
{
    // The strike sound is held while any loop runs; the count keeps nested loops balanced.
    const Nested loop(loops_);
    game_.sound.OpenForGame();
    struct Release {
        EffectPlayer& sound;
        ~Release() { sound.CloseAfterGame(); }
    } release{game_.sound};
    (this->*entry)();
}

void GameControl::Start()
{
    const GamePhase phase = Phase();
    if (phase != GamePhase::Idle && phase != GamePhase::Over)
        return;
    GameWindow& w = game_.window;
    w.SetCommandEnabled(GameCommand::Start, false);
    w.SetCommandEnabled(GameCommand::Pause, true);
    w.SetCommandEnabled(GameCommand::LevelMenu, false);
    w.SetPanelTextVisible(PanelText::TimeOutNotice, false);
    played_ = true;
    RunLoop(&GameControl::StartGame);
}

void GameControl::Pause()
{
    const GamePhase phase = Phase();
    if (phase != GamePhase::Running && phase != GamePhase::TimeOut)
        return;
    game_.state.Running = false;
    paused_ = true;
    game_.window.SetCommandVisible(GameCommand::Resume, true);
    game_.window.SetCommandVisible(GameCommand::Pause, false);
}

void GameControl::Resume()
{
    // A resume while the paused loop is still winding down would nest a loop inside it.
    if (Phase() != GamePhase::Paused || loops_ > 0)
        return;
    game_.state.Running = true;
    paused_ = false;
    game_.window.SetCommandVisible(GameCommand::Resume, false);
    game_.window.SetCommandVisible(GameCommand::Pause, true);
    RunLoop(&GameControl::RunGameLoop);
}

void GameControl::ChooseLevel(Level level)
{
    const GamePhase phase = Phase();
    if (phase != GamePhase::Idle && phase != GamePhase::Over)
        return;
    GameWindow& w = game_.window;
    for (Level each : AllLevels)
        w.SetLevelChecked(each, each == level);
    game_.state.Level = level;
    w.SetPanelText(PanelText::LevelName, InfoOf(level).Name);
}

void GameControl::ShowRanking(Level level)
{
    if (Phase() != GamePhase::Ranking)
        game_.ranking.ShowRanking(level);
}

void GameControl::ResetRanking()
{
    if (Phase() != GamePhase::Ranking)
        game_.ranking.ResetRanking();
}

void GameControl::PressBoard(MouseButton button, float x, float y)
{
    if (button == MouseButton::Left)
        Strike(game_, x, y);
}

void GameControl::Quit()
{
    QuitGame(game_);
}

void GameControl::CloseWindow()
{
    // Closing the window is never refused, and does what the quit command does.
    QuitGame(game_);
}

} // namespace zubi
