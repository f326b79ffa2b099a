// GameRun.cpp: Start runs the whole game inside it; the clocks are read around that call. The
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

// Figures are added to what f already holds, so several games can share one f; the peak is kept as
// a maximum.
void PlayOneGame(BenchWindow& window, ObservedEventStep& observed, Player& player, const MixTap& tap,
                 const GamePlan& plan, LoopFigures& f)
{
    GameControl& control = window.Control();
    ResetPeakResident(); // the peak is this game's alone
    // Must precede control.Start, which does not return until the game is over or this callback
    // has paused it at the tick limit.
    observed.Begin(window.State(), *plan.loop, plan.tickLimit, [&control] { control.Pause(); });
    player.Start(window.XWindow(), plan.pace, plan.seed);
    Sleeper probe(120);
    ThreadCpuMeter threads({getpid()});
    ThreadCpuMeter load(plan.load ? plan.load->Processes() : std::vector<pid_t>{});
    MachineLoadMeter machine;
    threads.Start();
    load.Start();
    machine.Start();
    // Wall time is read first here and last after the game, so the CPU span lies inside the wall
    // span.
    const int64_t wall0 = NowNs();
    const int64_t cpu0 = ProcessCpuNs();
    control.Start();
    const double cpu = static_cast<double>(ProcessCpuNs() - cpu0) / 1e9;
    const double wall = static_cast<double>(NowNs() - wall0) / 1e9;
    double busyCores = 0, stealCores = 0;
    machine.Stop(busyCores, stealCores);
    const double loadSeconds = Seconds(load.Stop());
    // The meters stop before the player and the probe, whose own stopping thus stays out of the
    // thread figures.
    for (const ThreadCpu& t : threads.Stop())
        AddTo(f.threads, t);
    const PlayLog log = player.Stop();
    const std::vector<double> late = probe.Stop().lateMs;
    f.probeLateMs.insert(f.probeLateMs.end(), late.begin(), late.end());
    f.eventSteps += observed.Steps();
    observed.End();

    const auto& starts = observed.TickStarts();
    // Starting at 1 pairs each tick with the one before: starts at 0, 50 and 101 ms give 50 and
    // 51; a single start gives nothing.
    for (size_t i = 1; i < starts.size(); ++i)
        f.tickMs.push_back(Ms(starts[i] - starts[i - 1]));
    for (int64_t work : observed.TickWork())
        f.tickWorkMs.push_back(Ms(work));
    for (int64_t lateness : observed.TickLateness())
        f.tickLateMs.push_back(Ms(lateness));
    const std::vector<double> strikes = tap.LatenciesMs(log.hits);
    f.strikeBufferMs.insert(f.strikeBufferMs.end(), strikes.begin(), strikes.end());
    f.labelMs.insert(f.labelMs.end(), log.labelMs.begin(), log.labelMs.end());
    f.measured = true;
    f.ticks += static_cast<int>(starts.size());
    f.presses += static_cast<int>(log.presses.size());
    f.hits += static_cast<int>(log.hits.size());
    f.cpuSeconds += cpu;
    f.wallSeconds += wall;
    f.loadSeconds += loadSeconds;
    f.stealSeconds += stealCores * wall;
    // Cores times wall seconds are core-seconds: 3.5 busy cores for 10 s make 35; less 28 for the
    // spinners and 2 for this process, 5 remain. The measured spans differ a little, so a negative
    // rest is cut to 0.
    f.otherSeconds += std::max(0.0, busyCores * wall - loadSeconds - cpu);
    f.peakResidentMb = std::max(f.peakResidentMb, StatusMb(getpid(), "VmHWM"));
}

} // namespace zubi::bench
