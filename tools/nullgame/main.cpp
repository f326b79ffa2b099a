// main.cpp: zubi-nullgame, the game with no window: plays a recorded game through the game
// control, as the window would, and prints every call the core makes, one line each.
// Usage: zubi-nullgame GAME_SCRIPT
#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "tools/nullgame/GameScript.h"
#include "tools/nullgame/NullFrontEnd.h"

#include <fstream>
#include <iostream>

namespace {

using namespace zubi;
using namespace zubi::nullgame;

// Plays one script from load to finish and prints what the core does on the way. main reads the
// script, and Play builds the ports around one clock, one trace and one queue of steps, then
// loads, chooses the level and starts. Steps tied to a tick reach Deliver through events.deliver,
// while Play itself takes a resume after the loop from the same queue. An unreadable file or an
// exception makes main return 2.
void Deliver(GameControl& control, const ScriptStep& step)
{
    switch (step.kind) {
    case StepKind::Press: control.PressBoard(step.button, step.x, step.y); break;
    case StepKind::Pause: control.Pause(); break;
    case StepKind::ResumeInStep: control.Resume(); break;
    case StepKind::Quit: control.Quit();
    case StepKind::ResumeAfterLoop: break; // the driver's, below
    }
}

int Play(const GameScript& script)
{
    GameState state;
    NullClock clock;
    // The trace holds a reference to clock.now, and the ports below hold references to the trace,
    // so this order of declaration keeps each object alive longer than its users.
    Trace trace(std::cout, clock.now);
    std::deque<ScriptStep> steps(script.steps.begin(), script.steps.end());
    PrintingBoard board(trace);
    PrintingWindow window(trace);
    PrintingSound sound(trace);
    StandInRanking ranking(trace, state);
    ScriptedEvents events(trace, clock, steps);
    Mt19937Random random([seed = script.seed] { return seed; });
    Game game{state, board, window, clock, events, random, ranking, sound};
    GameControl control(game);
    // Must be set before Start: with an empty deliver, RunPendingEvents would trace a step and
    // drop it without effect.
    events.deliver = [&control](const ScriptStep& step) { Deliver(control, step); };

    trace.Line("> load");
    control.Load();
    if (script.level != 1) {
        trace.Line("> level " + std::to_string(script.level));
        control.ChooseLevel(LevelFromNumber(script.level).value());
    }
    trace.Line("> start");
    control.Start();
    while (control.Phase() == GamePhase::Paused && !steps.empty() &&
           steps.front().kind == StepKind::ResumeAfterLoop) {
        const ScriptStep step = steps.front();
        steps.pop_front();
        // The clock moves before the line is traced, so a game paused at 4000 with "resume 3000"
        // shows the resume at 7000.
        clock.now += step.pausedMs;
        trace.Line("> " + step.text);
        control.Resume();
    }
    trace.Line(control.Phase() == GamePhase::Paused ? "game left paused" : "game over");
    for (const ScriptStep& step : steps)
        trace.Line("> " + step.text + ": not played, the game had ended");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " GAME_SCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[0] << ": cannot read " << argv[1] << "\n";
        return 2;
    }
    try {
        return Play(ReadGameScript(in));
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 2;
    }
}
