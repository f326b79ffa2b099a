// GameRun.cpp: OnStart runs the whole game inside it; the clocks are read around that call. The
// audio device closes two seconds after the game, so its thread is still there to be counted.
#include "bench/GameRun.h"

#include "bench/BenchWindow.h"
#include "bench/Clock.h"
#include "bench/CoreLoad.h"
#include "bench/MixTap.h"
#include "bench/ObservedEventStep.h"
#include "bench/Sleeper.h"

#include <algorithm>
#include <unistd.h>

namespace zubi::bench {

GameFigures PlayOneGame(BenchWindow& window, ObservedEventStep& observed, Player& player, const MixTap* tap,
                        const GamePlan& plan)
{
    GameControl& control = window.Window().Control();
    GameFigures f;
    ResetPeakResident(); // the peak is this game's alone
    observed.Begin(window.State(), *plan.loop, plan.tickLimit, [&control] { control.OnStop(); });
    player.Start(window.XWindow(), plan.pace, plan.seed);
    Sleeper probe(120);
    ThreadCpuMeter threads({getpid()});
    ThreadCpuMeter load(plan.load ? plan.load->Processes() : std::vector<pid_t>{});
    MachineLoadMeter machine;
    threads.Start();
    load.Start();
    machine.Start();
    const int64_t wall0 = NowNs();
    const int64_t cpu0 = ProcessCpuNs();
    control.OnStart();
    const int64_t cpu1 = ProcessCpuNs();
    const int64_t wall1 = NowNs();
    f.threads = threads.Stop();
    machine.Stop(f.machineBusyCores, f.stealCores);
    const double loadSeconds = Seconds(load.Stop());
    const PlayLog log = player.Stop();
    f.probeLateMs = probe.Stop().lateMs;
    f.eventSteps = observed.Steps();
    observed.End();

    const auto& starts = observed.TickStarts();
    for (size_t i = 1; i < starts.size(); ++i)
        f.tickIntervalMs.push_back(Ms(starts[i] - starts[i - 1]));
    for (int64_t work : observed.TickWork())
        f.tickWorkMs.push_back(Ms(work));
    for (int64_t late : observed.TickLateness())
        f.tickLateMs.push_back(Ms(late));
    f.ticks = static_cast<int>(starts.size());
    f.wallSeconds = static_cast<double>(wall1 - wall0) / 1e9;
    f.cpuSeconds = static_cast<double>(cpu1 - cpu0) / 1e9;
    f.loadCores = loadSeconds / f.wallSeconds;
    f.otherCores = std::max(0.0, f.machineBusyCores - f.loadCores - f.cpuSeconds / f.wallSeconds);
    f.peakResidentMb = StatusMb(getpid(), "VmHWM");
    f.labelMs = log.labelMs;
    if (tap)
        f.strikeBufferMs = tap->LatenciesMs(log.hits);
    f.presses = static_cast<int>(log.presses.size());
    f.hits = static_cast<int>(log.hits.size());
    return f;
}

} // namespace zubi::bench
