// GameRun.h: one game in a bench window, from the start command to its end, played by the
// player at the display, added to the figures of its loop variant.
#pragma once

#include "bench/Player.h"
#include "bench/Results.h"
#include "core/Ports.h"

namespace zubi::bench {

class BenchWindow;
class CoreLoad;
class MixTap;
class ObservedEventStep;

struct GamePlan {
    EventStep* loop = nullptr; // the event step under test
    int tickLimit = 0;         // 0: the whole game; else pause after that many ticks
    PressPace pace;
    unsigned seed = 1;
    const CoreLoad* load = nullptr; // the spinners, when the cores are loaded
};

void PlayOneGame(BenchWindow& window, ObservedEventStep& observed, Player& player, const MixTap& tap,
                 const GamePlan& plan, LoopFigures& into);

} // namespace zubi::bench
