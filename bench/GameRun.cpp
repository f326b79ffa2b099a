// GameRun.cpp: OnStart runs the whole game inside it; the clocks are read around that call.
#include "bench/GameRun.h"

#include "bench/BenchWindow.h"
#include "bench/BoardPresser.h"
#include "bench/Clock.h"
#include "bench/CoreLoad.h"
#include "bench/Memory.h"
#include "bench/ObservedEventStep.h"
#include "bench/PressInjector.h"
#include "bench/SleepProbe.h"
#include "bench/StrikeListener.h"
#include "sound/StrikeDevice.h"

#include <QCoreApplication>

#include <algorithm>

namespace zubi::bench {

GameFigures PlayOneGame(BenchWindow& window, ObservedEventStep& observed, BoardPresser& presser,
                        StrikeListener* listener, const GamePlan& plan)
{
    GameControl& control = window.Control();
    GameFigures f;
    if (listener) {
        listener->TakeLatenciesMs(); // nothing from before this game
        listener->TakePressesNs();
        listener->TakePasses();
    }
    presser.TakeLabelLatenciesMs();
    const int pressesBefore = presser.Presses();
    const int hitsBefore = presser.Hits();
    const bool peakReset = ResetPeakResident();

    observed.Begin(window.State(), *plan.loop, plan.tickLimit, [&control] { control.OnStop(); });
    PressInjector hand(&presser, plan.pressMinMs, plan.pressMaxMs, plan.seed);
    presser.SetActive(true);
    hand.Start();
    SleepProbe probe;
    ThreadCpuMeter threads;
    MachineLoadMeter machine;
    threads.Start();
    machine.Start();
    if (plan.device)
        plan.device->Acquire();
    const double load0 = plan.load ? plan.load->CpuSeconds() : 0;
    const int64_t wall0 = NowNs();
    const int64_t cpu0 = ProcessCpuNs();
    control.OnStart();
    const int64_t cpu1 = ProcessCpuNs();
    const int64_t wall1 = NowNs();
    f.threads = threads.Stop();
    machine.Stop(f.machineBusyCores, f.stealCores);
    if (plan.device) {
        plan.device->Release();
        plan.device->WaitForClose();
    }
    const double load1 = plan.load ? plan.load->CpuSeconds() : 0;
    f.eventSteps = observed.Steps();
    hand.Stop();
    f.probeLateMs = probe.Stop();
    presser.SetActive(false);
    QCoreApplication::removePostedEvents(&presser, PressRequest::Kind());
    observed.End();

    const auto& starts = observed.TickStarts();
    for (size_t i = 1; i < starts.size(); ++i)
        f.tickIntervalMs.push_back(Ms(starts[i] - starts[i - 1]));
    for (int64_t work : observed.TickWork())
        f.tickWorkMs.push_back(Ms(work));
    for (int64_t late : observed.TickLateness())
        f.tickLateMs.push_back(Ms(late));
    f.ticks = static_cast<int>(starts.size());
    f.startNs = wall0;
    f.wallSeconds = static_cast<double>(wall1 - wall0) / 1e9;
    f.cpuSeconds = static_cast<double>(cpu1 - cpu0) / 1e9;
    f.loadCores = (load1 - load0) / f.wallSeconds;
    f.otherCores = std::max(0.0, f.machineBusyCores - f.loadCores - f.cpuSeconds / f.wallSeconds);
    f.peakResidentMb = PeakResidentMb();
    f.peakPerGame = peakReset;
    f.labelMs = presser.TakeLabelLatenciesMs();
    if (listener) {
        f.strikeBufferMs = listener->TakeLatenciesMs();
        f.strikePressesNs = listener->TakePressesNs();
        f.audioPasses = listener->TakePasses();
    }
    f.presses = presser.Presses() - pressesBefore;
    f.hits = presser.Hits() - hitsBefore;
    return f;
}

} // namespace zubi::bench
