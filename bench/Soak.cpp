// Soak.cpp: many whole games in one window with the project's loop, watching resident memory.
#include "bench/BenchWindow.h"
#include "bench/BoardPresser.h"
#include "bench/LoopTally.h"
#include "bench/Memory.h"
#include "bench/Runs.h"
#include "bench/Session.h"

#include <cstdio>

namespace zubi::bench {

// Plays the given number of games one after another in a single window and reads resident memory
// after each. Window, presser and tally live across all games, so anything a game leaves behind
// adds up.
SoakResults RunSoak(Session& s, int games, int pressEveryMs)
{
    SoakResults r;
    r.games = games;
    r.pressEveryMs = pressEveryMs;
    BenchWindow window(s.clock, s.observed, s.effects, 3);
    BoardPresser presser(window.Window(), window.State(), s.Listener(), 7);
    LoopTally tally;
    for (int game = 1; game <= games; ++game) {
        GamePlan plan;
        plan.loop = &s.quiet;
        // Equal bounds make the presses evenly spaced.
        plan.pressMinMs = pressEveryMs;
        plan.pressMaxMs = pressEveryMs;
        plan.seed = static_cast<unsigned>(game);
        tally.Add(PlayOneGame(window, s.observed, presser, s.Listener(), plan));
        const double resident = ResidentMb();
        // The first game's reading is the baseline, taken once first-use allocations are in;
        // growth shows against the last reading.
        if (game == 1)
            r.residentAfterFirstMb = resident;
        r.residentAfterLastMb = resident;
        std::fprintf(stderr, "zubi_bench: soak game %d/%d done, VmRSS %.1f MB\n", game, games, resident);
    }
    r.loop = tally.Figures();
    r.peakResidentMb = r.loop.peakResidentMb;
    return r;
}

} // namespace zubi::bench
