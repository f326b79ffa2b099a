// Comparison.cpp: the project's loop and the spinning loop, idle and loaded, in real windows.
#include "bench/BenchWindow.h"
#include "bench/BoardPresser.h"
#include "bench/CoreLoad.h"
#include "bench/LoopTally.h"
#include "bench/Machine.h"
#include "bench/Runs.h"
#include "bench/ServerRun.h"
#include "bench/Session.h"
#include "bench/SplashChild.h"
#include "bench/WakeCost.h"
#include "bench/XvfbSplash.h"

#include <QGuiApplication>

#include <SDL_audio.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace zubi::bench {
namespace {

constexpr int Level = 3; // the most creatures: the most drawing and the most strikes
constexpr int QuickTicks = 12;
constexpr int SplashRuns = 5;

SplashFigures MeasureSplash(bool quick, const std::string& selfExe, const std::string& workDir)
{
    SplashFigures f;
#ifdef ZUBI_BENCH_X11
    if (!quick)
        f = MeasureSplashUnderXvfb(ZUBI_GAME_BINARY, workDir, SplashRuns);
#else
    (void)workDir;
#endif
    if (f.method.empty())
        f = MeasureSplashInChild(selfExe, quick ? 1 : SplashRuns);
    return f;
}

} // namespace

Results RunComparison(Session& s, bool quick, const std::string& selfExe, const std::string& workDir)
{
    Results r;
    r.mode = quick ? "quick" : "full";
    r.platform = QGuiApplication::platformName().toStdString();
    r.level = Level;
    r.cores = UsableCores();
    r.cpuModel = CpuModel();
    // The device is open only during games; open it once to learn what a game gets.
    if (s.audio.Device().Acquire()) {
        r.audioDriver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
        r.audioFrequency = s.audio.Device().Obtained()->frequency;
        r.audioBufferFrames = s.audio.Device().Obtained()->bufferFrames;
    }
    s.audio.Device().Release();
    s.audio.Device().WaitForClose();

    // A full game ends by itself and the window is ready for the next; a quick one is paused
    // after a few ticks, and a paused window cannot start another game, so each gets its own.
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<BoardPresser> presser;
    unsigned seed = 1;
    const CoreLoad* load = nullptr;
    auto play = [&](EventStep& loop, LoopTally& tally, const char* name) {
        if (!window || quick) {
            presser.reset();
            window = std::make_unique<BenchWindow>(s.clock, s.observed, s.effects, Level);
            presser = std::make_unique<BoardPresser>(window->Window(), window->State(), s.Listener(), seed);
        }
        std::fprintf(stderr, "zubi_bench: %s game...\n", name);
        GamePlan plan;
        plan.loop = &loop;
        plan.tickLimit = quick ? QuickTicks : 0;
        plan.seed = seed++;
        plan.load = load;
        plan.device = &s.audio.Device();
        tally.Add(PlayOneGame(*window, s.observed, *presser, s.Listener(), plan));
    };

    std::fprintf(stderr, "zubi_bench: at the menu...\n");
    r.dummyIdle = MeasureIdle(s, quick ? 1.0 : 10.0);

    std::fprintf(stderr, "zubi_bench: the cost of a wake-up...\n");
    r.wakeCost = MeasureWakeCost(11, quick ? 30 : 180);

    LoopTally projectIdle, spinIdle, projectLoaded, spinLoaded;
    play(s.quiet, projectIdle, "project loop, idle");
    play(s.spinning, spinIdle, "spinning loop, idle");
    {
        CoreLoad spinners(std::max(r.cores - 1, 1));
        r.loadProcesses = spinners.Processes();
        load = &spinners;
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the spinners take their cores
        play(s.quiet, projectLoaded, "project loop, loaded");
        play(s.spinning, spinLoaded, "spinning loop, loaded");
        load = nullptr;
        spinners.Stop();
        r.loadCores = spinners.CoresUsed();
    }
    r.projectIdle = projectIdle.Figures();
    r.spinIdle = spinIdle.Figures();
    r.projectLoaded = projectLoaded.Figures();
    r.spinLoaded = spinLoaded.Figures();
    r.peakPerGame = projectIdle.PeakPerGame();
    long passes = 0;
    double seconds = 0;
    for (const LoopTally* t : {&projectIdle, &spinIdle, &projectLoaded, &spinLoaded}) {
        passes += t->AudioPasses();
        seconds += t->Figures().wallSeconds;
    }
    r.audioPeriodMs = passes > 0 ? seconds * 1000.0 / static_cast<double>(passes) : 0;

    presser.reset();
    window.reset();
    std::fprintf(stderr, "zubi_bench: splash...\n");
    r.splash = MeasureSplash(quick, selfExe, workDir);
    if (quick)
        r.pulse.why = "a quick run needs no sound server";
    else
        r.pulse = RunOnPulseAudio(s, workDir);
    return r;
}

} // namespace zubi::bench
