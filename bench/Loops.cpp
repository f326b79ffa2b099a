// Loops.cpp: the project's loop and the spinning loop, idle and loaded, in a main window of this
// process on the private display, played by the player there; and the soak.
#include "bench/BenchWindow.h"
#include "bench/Clock.h"
#include "bench/CoreLoad.h"
#include "bench/GameRun.h"
#include "bench/MixTap.h"
#include "bench/Runs.h"
#include "bench/Sleeper.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <thread>
#include <unistd.h>

namespace zubi::bench {
namespace {

constexpr int Level = 3; // the most creatures: the most drawing and the most strikes
constexpr int QuickTicks = 16;
constexpr int ProjectTicks = 150;  // of a game's 200 and its tail: the figures settle well before
constexpr int SpinningTicks = 60; // enough for its CPU, which never changes

void RunEventsFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

IdleFigures MeasureIdle(double seconds)
{
    // The window's first paints are not idleness, nor the strike device's two seconds of
    // linger after the last game and its close.
    RunEventsFor(3.0);
    IdleFigures f;
    const int64_t cpu0 = ProcessCpuNs();
    const int64_t wall0 = NowNs();
    RunEventsFor(seconds);
    f.processCores = static_cast<double>(ProcessCpuNs() - cpu0) / static_cast<double>(NowNs() - wall0);
    f.measured = true;
    for (const std::string& name : ThreadNames(getpid()))
        if (!IsBenchThread(name)) {
            f.alive.push_back(name);
            f.audioThread = f.audioThread || IsAudioThread(name);
        }
    return f;
}

} // namespace

void RunLoops(Results& r, Session& s, Player& player, const MixTap& tap, bool quick)
{
    std::fprintf(stderr, "zubi_bench: the cost of a wake-up...\n");
    {
        Sleeper sleeper(11); // the audio thread's pace
        std::this_thread::sleep_for(std::chrono::milliseconds(quick ? 300 : 2000));
        r.wakeCost = sleeper.Stop();
    }

    // Each game is paused after its ticks, and a paused window cannot start another game, so
    // each gets a window of its own.
    unsigned seed = 1;
    const CoreLoad* load = nullptr;
    auto play = [&](EventStep& loop, LoopFigures& figures, const char* name, int ticks) {
        BenchWindow window(s, Level);
        std::fprintf(stderr, "zubi_bench: %s game...\n", name);
        GamePlan plan;
        plan.loop = &loop;
        plan.tickLimit = quick ? QuickTicks : ticks;
        plan.seed = seed++;
        plan.load = load;
        PlayOneGame(window, s.observed, player, tap, plan, figures);
    };

    play(s.quiet, r.projectIdle, "project loop, idle", ProjectTicks);
    play(s.spinning, r.spinIdle, "spinning loop, idle", SpinningTicks);
    {
        CoreLoad spinners(std::max(r.cores - 1, 1));
        ThreadCpuMeter burnt(spinners.Processes());
        burnt.Start();
        const int64_t loaded = NowNs();
        r.loadProcesses = static_cast<int>(spinners.Processes().size());
        load = &spinners;
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the spinners take their cores
        play(s.quiet, r.projectLoaded, "project loop, loaded", ProjectTicks);
        play(s.spinning, r.spinLoaded, "spinning loop, loaded", SpinningTicks);
        load = nullptr;
        r.loadCores = Seconds(burnt.Stop()) / (static_cast<double>(NowNs() - loaded) / 1e9);
    }
    r.audioPeriodMs = tap.PeriodMs();

    std::fprintf(stderr, "zubi_bench: at the menu after the games...\n");
    BenchWindow window(s, Level);
    r.menu = MeasureIdle(quick ? 1.0 : 5.0);
}

void RunSoak(Results& r, Session& s, Player& player, const MixTap& tap, int games, int pressEveryMs)
{
    r.soakGames = games;
    BenchWindow window(s, Level);
    for (int game = 1; game <= games; ++game) {
        GamePlan plan;
        plan.loop = &s.quiet;
        plan.pace = {pressEveryMs, pressEveryMs, true};
        plan.seed = static_cast<unsigned>(game);
        PlayOneGame(window, s.observed, player, tap, plan, r.projectIdle);
        const double resident = StatusMb(getpid(), "VmRSS");
        if (game == 1)
            r.residentAfterFirstMb = resident;
        r.residentAfterLastMb = resident;
        std::fprintf(stderr, "zubi_bench: soak game %d/%d done, VmRSS %.1f MB\n", game, games, resident);
    }
}

} // namespace zubi::bench
