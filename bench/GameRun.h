// GameRun.h: one game in a bench window, from the start command to its end, with presses, and
// what was measured during it.
#pragma once

#include "bench/ThreadCpu.h"
#include "core/Ports.h"

#include <vector>

namespace zubi {
class StrikeDevice;
}

namespace zubi::bench {

class BenchWindow;
class CoreLoad;
class BoardPresser;
class ObservedEventStep;
class StrikeListener;

struct GamePlan {
    EventStep* loop = nullptr; // the event step under test
    int tickLimit = 0;         // 0: the whole game; else pause after that many ticks
    int pressMinMs = 120;
    int pressMaxMs = 320;
    unsigned seed = 1;
    const CoreLoad* load = nullptr; // the spinners, when the cores are loaded
    // Held from before the start to after the CPU count, so that the audio thread, which ends
    // when the game's device closes, is still there to be counted.
    StrikeDevice* device = nullptr;
};

struct GameFigures {
    std::vector<double> tickIntervalMs; // start of one tick to the start of the next
    std::vector<double> tickWorkMs;
    std::vector<double> tickLateMs;     // past the millisecond at which the tick fell due
    std::vector<double> labelMs;        // press to the score label repainted
    std::vector<double> strikeBufferMs; // press to the first mixed buffer of the strike sound
    std::vector<int64_t> strikePressesNs; // the presses behind strikeBufferMs
    long audioPasses = 0;               // mixer passes during the game
    std::vector<double> probeLateMs;    // the bare sleeper's late wakes beside the game
    int64_t startNs = 0; // CLOCK_MONOTONIC at the start command
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakResidentMb = -1; // VmHWM at the game's end
    bool peakPerGame = false;   // VmHWM was reset at its start, so the peak is this game's alone
    std::vector<ThreadCpu> threads; // where cpuSeconds went
    double machineBusyCores = 0;    // everyone's, this game and the load included
    double loadCores = 0;           // the spinners'
    double otherCores = 0;          // neither ours nor the spinners': the machine's other work
    double stealCores = 0;
    int eventSteps = 0;
    int ticks = 0;
    int presses = 0;
    int hits = 0;
};

GameFigures PlayOneGame(BenchWindow& window, ObservedEventStep& observed, BoardPresser& presser,
                        StrikeListener* listener, const GamePlan& plan);

} // namespace zubi::bench
