// Runs.h: the parts of a run: the loops in this process, the soak, and the real binary played
// on each audio back end.
#pragma once

#include "bench/Results.h"

#include <string>
#include <vector>

namespace zubi::bench {

class MixTap;
class Player;
struct Session;

// Each loop idle, then each with all cores but one busy, then the window at the menu. quick: a
// few ticks a game.
void RunLoops(Results& r, Session& session, Player& player, const MixTap& tap, bool quick);
// Many whole games in one window with the project's loop, a press every pressEveryMs.
void RunSoak(Results& r, Session& session, Player& player, const MixTap& tap, int games, int pressEveryMs);

// One row: the real binary with the back end's environment, on a server of the given kind or,
// without one, the dummy driver.
struct RowPlan {
    std::string name;
    bool onServer = false;
    bool pipeWire = false;
    std::vector<std::string> env; // what selects the back end
};
RowFigures PlayRow(const RowPlan& plan, Player& player, const std::string& display, const std::string& folder,
                   bool quick);

} // namespace zubi::bench
