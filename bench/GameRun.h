// GameRun.h: one game in a bench window, from the start command to its end, played by the
// player at the display, and what was measured during it.
#pragma once

#include "bench/Player.h"
#include "bench/Proc.h"
#include "core/Ports.h"

#include <vector>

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

struct GameFigures {
    std::vector<double> tickIntervalMs; // start of one tick to the start of the next
    std::vector<double> tickWorkMs;
    std::vector<double> tickLateMs; // past the millisecond at which the tick fell due
    std::vector<double> labelMs;
    std::vector<double> strikeBufferMs;
    std::vector<double> probeLateMs; // the bare sleeper's late wakes beside the game
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakResidentMb = -1; // VmHWM at the game's end
    std::vector<ThreadCpu> threads;
    double machineBusyCores = 0; // everyone's, this game and the load included
    double loadCores = 0;        // the spinners'
    double otherCores = 0;       // neither ours nor the spinners': the machine's other work
    double stealCores = 0;
    int eventSteps = 0;
    int ticks = 0;
    int presses = 0;
    int hits = 0;
};

GameFigures PlayOneGame(BenchWindow& window, ObservedEventStep& observed, Player& player, const MixTap* tap,
                        const GamePlan& plan);

} // namespace zubi::bench
