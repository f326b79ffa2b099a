// GameControl.cpp: the game loop and the menu state machine.
//
// One tick end to end: the start command enters RunGameLoop, which waits in the event step
// until the counter reads more than 120 ms past LastTickTime, takes the new LastTickTime, and
// runs GameTick (holes drawn into the buffer, the board presented, maybe a spawn, the
// countdown). One strike: a left press delivered by that event step calls Strike, which
// scores and plays the sound at once and draws the struck frame for the next present.
#include "core/GameControl.h"

#include "core/GameTick.h"
#include "core/Levels.h"
#include "core/TickPacer.h"

#include <cstdlib>

namespace zubi {

void InitProgram(Game& game)
{
    game.state.Score = 0;
    game.state.Level = 1;
    game.ranking.BuildLetters();
    game.board.DrawEmptyBoard();
    game.ranking.LoadRanking();
}

void StartGame(Game& game)
{
    NewGame(game.state, game.board, game.random);
    ShowScore(game);
    game.state.Running = FlagTrue;
    RunGameLoop(game);
}

uint32_t TickElapsed(Game& game)
{
    return ElapsedMs(game.state.LastTickTime, game.clock.GetTickCount());
}

void RunGameLoop(Game& game)
{
    GameState& s = game.state;
    s.LastTickTime = game.clock.GetTickCount();
    while (s.Running == FlagTrue) {
        if (TickDue(TickElapsed(game))) {
            s.LastTickTime = game.clock.GetTickCount();
            GameTick(game);
        }
        // Waiting here for the next event or the tick deadline, rather than polling, is what
        // keeps the CPU idle; a tick that ended the game leaves nothing to wait for.
        const uint32_t wait = s.Running == FlagTrue ? WaitBeforeNextTick(TickElapsed(game)) : 0;
        game.events.RunPendingEvents(wait);
    }
}

void QuitGame(Game& game)
{
    game.state.Running = FlagFalse;
    game.events.EndProcess();
    std::abort(); // an event step that failed to end the process must not let the game go on
}

void GameControl::RankingWatch::CheckRanking()
{
    ++open_;
    struct Closed {
        int& open;
        ~Closed() { --open; }
    } closed{open_};
    ranking_.CheckRanking();
}

GameControl::GameControl(Game& game)
    : ranking_(game.ranking),
      game_{game.state, game.board, game.window, game.clock, game.events, game.random, ranking_, game.sound}
{
}

GamePhase GameControl::Phase() const
{
    if (paused_)
        return GamePhase::Paused;
    if (game_.state.Running == FlagTrue)
        return game_.state.TickNo < TicksPerGame ? GamePhase::Running : GamePhase::TimeOut;
    if (ranking_.Open())
        return GamePhase::Ranking;
    return played_ ? GamePhase::Over : GamePhase::Idle;
}

void GameControl::RunLoop(void (*entry)(Game&))
{
    // The strike sound is held while any loop runs; the count keeps nested loops balanced.
    ++loops_;
    game_.sound.OpenForGame();
    struct Left {
        Game& game;
        int& loops;
        ~Left()
        {
            game.sound.CloseAfterGame();
            --loops;
        }
    } left{game_, loops_};
    entry(game_);
}

void GameControl::OnStart()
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
    RunLoop(StartGame);
}

void GameControl::OnStop()
{
    const GamePhase phase = Phase();
    if (phase != GamePhase::Running && phase != GamePhase::TimeOut)
        return;
    game_.state.Running = FlagFalse;
    paused_ = true;
    game_.window.SetCommandVisible(GameCommand::Resume, true);
    game_.window.SetCommandVisible(GameCommand::Pause, false);
}

void GameControl::OnRestart()
{
    // A resume while the paused loop is still winding down would nest a loop inside it.
    if (Phase() != GamePhase::Paused || loops_ > 0)
        return;
    game_.state.Running = FlagTrue;
    paused_ = false;
    game_.window.SetCommandVisible(GameCommand::Resume, false);
    game_.window.SetCommandVisible(GameCommand::Pause, true);
    RunLoop(RunGameLoop);
}

void GameControl::OnLevel(int level)
{
    const GamePhase phase = Phase();
    const LevelInfo* chosen = FindLevel(level);
    if ((phase != GamePhase::Idle && phase != GamePhase::Over) || !chosen)
        return;
    GameWindow& w = game_.window;
    for (int l = 1; l <= LevelCount; ++l)
        w.SetLevelChecked(l, l == level);
    game_.state.Level = static_cast<uint8_t>(level);
    w.SetPanelText(PanelText::LevelName, chosen->Name);
}

void GameControl::OnEnd()
{
    QuitGame(game_);
}

void GameControl::OnQueryUnload()
{
    // Closing the window is never refused, and does what the quit command does.
    QuitGame(game_);
}

} // namespace zubi
