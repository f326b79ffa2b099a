// ServerRun.cpp: SDL reads SDL_AUDIODRIVER and PULSE_SERVER when a game's device opens, so one
// process measures both back ends, one after the other.
#include "bench/ServerRun.h"

#include "bench/BenchWindow.h"
#include "bench/BoardPresser.h"
#include "bench/Clock.h"
#include "bench/GameRun.h"
#include "bench/LoopTally.h"
#include "bench/MonitorRecorder.h"
#include "bench/PulseServer.h"
#include "bench/Session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zubi::bench {
namespace {

// Measures the game's window at the menu and in play, with the menu part usable with or without a
// private PulseAudio server. RunOnPulseAudio starts the server, points SDL at it through two
// environment variables, confirms the driver with a trial open, then runs a recorded game, a plain
// game and an idle stretch in one window. The server and the variables must be in place before a
// device opens, and being declared before the window they also outlast it.
constexpr int Level = 2;
constexpr double IdleSeconds = 10;
constexpr int64_t StartSeconds = 3;

// Each entry of /proc/self/task is one thread of this process, and its comm file holds the name.
// The error code makes a folder that cannot be opened give an empty list instead of an exception.
std::vector<std::string> AliveThreads()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

// SDL names its device threads SDLAudioP<n>, its hot-plug thread SDLHotplug*; libpulse's event
// loop is threaded-ml; ALSA's and SDL_mixer's would carry those names too.
bool IsAudioThread(const std::string& name)
{
    // rfind from position 0 can only match at the start, so this is a prefix test, while alsa and
    // pulse may stand anywhere in the name. Case counts.
    return name.rfind("SDL", 0) == 0 || name == "threaded-ml" || name.find("alsa") != std::string::npos ||
           name.find("pulse") != std::string::npos;
}

// Waits in a nested event loop, so the window goes on painting and its timers go on firing, which
// a plain sleep would prevent.
void RunEventsFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The window is not used by the body; the parameter makes the caller have one alive while events
// run. With a null server the server's share and the sink state are left as they were constructed.
IdleFigures MeasureIdleIn(BenchWindow&, double seconds, const PulseServer* server)
{
    RunEventsFor(1.0); // the window's first paints and a device's close are not idleness
    IdleFigures f;
    ThreadCpuMeter threads;
    threads.Start();
    const double server0 = server ? server->CpuSeconds() : 0;
    const int64_t cpu0 = ProcessCpuNs();
    // The wall clock is read last before the wait and first after it, so the duration covers the
    // wait and not the reading of the other counters.
    const int64_t wall0 = NowNs();
    RunEventsFor(seconds);
    const int64_t wall1 = NowNs();
    const int64_t cpu1 = ProcessCpuNs();
    f.threads = threads.Stop();
    f.measured = true;
    f.seconds = static_cast<double>(wall1 - wall0) / 1e9;
    // CPU seconds over wall seconds gives cores: 0.2 s of CPU in a 10 s wait is 0.02.
    f.processCores = static_cast<double>(cpu1 - cpu0) / 1e9 / f.seconds;
    // Names are collected after the CPU readings, so walking /proc is not charged to the idle
    // process.
    f.alive = AliveThreads();
    for (const std::string& name : f.alive)
        f.audioThread = f.audioThread || IsAudioThread(name);
    if (server) {
        f.serverCores = (server->CpuSeconds() - server0) / f.seconds;
        f.sinkState = server->SinkState();
    }
    return f;
}

// Overrides one variable for the length of a scope and puts the former state back at its end.
class Environment {
public:
    Environment(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Environment()
    {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::string old_;
};

// A null sink that has been suspended takes up a new stream only after about two seconds (plain
// SDL shows the same), so the presses of a game's first seconds are counted apart.
struct Split {
    // The press times and buffer figures of each half are filled together, so equal indexes belong
    // to the same press.
    std::vector<int64_t> early, late;
    std::vector<double> earlyBufferMs, lateBufferMs;
};

Split SplitAtStart(const GameFigures& g)
{
    Split split;
    // Stops at the shorter list, so a press without a buffer figure is left out of both halves.
    for (size_t i = 0; i < g.strikePressesNs.size() && i < g.strikeBufferMs.size(); ++i) {
        // With StartSeconds at 3, a press 2.9 s after the start is early and one at exactly 3.0 s
        // is late.
        const bool starting = g.strikePressesNs[i] - g.startNs < StartSeconds * 1'000'000'000;
        (starting ? split.early : split.late).push_back(g.strikePressesNs[i]);
        (starting ? split.earlyBufferMs : split.lateBufferMs).push_back(g.strikeBufferMs[i]);
    }
    return split;
}

} // namespace

IdleFigures MeasureIdle(Session& s, double seconds)
{
    BenchWindow window(s.clock, s.observed, s.effects, Level);
    return MeasureIdleIn(window, seconds, nullptr);
}

ServerFigures RunOnPulseAudio(Session& s, const std::string& workDir)
{
    ServerFigures r;
    PulseServer server;
    if (!server.Start(workDir + "/pulse")) {
        r.why = server.Why();
        return r;
    }
    Environment driver("SDL_AUDIODRIVER", "pulseaudio");
    Environment address("PULSE_SERVER", server.Address());
    // A trial open, to learn which driver SDL really chose and the buffer size it got before any
    // game is played.
    if (s.audio.Device().Acquire()) {
        r.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
        r.bufferFrames = s.audio.Device().Obtained()->bufferFrames;
    }
    s.audio.Device().Release();
    s.audio.Device().WaitForClose();
    if (r.driver != "pulseaudio") {
        r.why = "SDL did not open its pulseaudio driver on the benchmark's server";
        return r;
    }

    BenchWindow window(s.clock, s.observed, s.effects, Level);
    BoardPresser presser(window.Window(), window.State(), s.Listener(), 11);
    GamePlan plan;
    // Both games share this plan; only the seed differs between them.
    plan.loop = &s.quiet;
    plan.device = &s.audio.Device();

    std::fprintf(stderr, "zubi_bench: project loop on PulseAudio, monitor recorded...\n");
    {
        MonitorRecorder recorder;
        if (!recorder.Start(server.Address(), std::string(PulseServer::Sink) + ".monitor")) {
            r.why = "parec could not be started (package pulseaudio-utils)";
            return r;
        }
        RunEventsFor(2.5); // the recording settles
        plan.seed = 21;
        LoopTally tally;
        const GameFigures g = PlayOneGame(window, s.observed, presser, s.Listener(), plan);
        tally.Add(g);
        RunEventsFor(0.5); // the last strike's samples reach the recording
        // Recording ends before the onsets are looked up, so both lookups below work on the same
        // finished recording.
        recorder.Stop();
        r.recordedGame = tally.Figures();
        const Split split = SplitAtStart(g);
        r.onsetPresses = static_cast<int>(split.late.size());
        r.onsetMs = Summarize(recorder.OnsetsAfter(split.late));
        r.startPresses = static_cast<int>(split.early.size());
        r.startOnsetMs = Summarize(recorder.OnsetsAfter(split.early));
        r.startBufferMs = Summarize(split.earlyBufferMs);
    }
    std::fprintf(stderr, "zubi_bench: project loop on PulseAudio...\n");
    {
        RunEventsFor(2.0); // the sink suspends after the recording, as a desktop's would
        plan.seed = 22;
        LoopTally tally;
        const double server0 = server.CpuSeconds();
        const GameFigures g = PlayOneGame(window, s.observed, presser, s.Listener(), plan);
        // The server's CPU is read right around the game and divided by the game's own wall time,
        // so the wait above does not dilute it.
        r.serverGameCores = (server.CpuSeconds() - server0) / g.wallSeconds;
        const Split split = SplitAtStart(g);
        r.steadyBufferMs = Summarize(split.lateBufferMs);
        r.gameStartBufferMs = Summarize(split.earlyBufferMs);
        tally.Add(g);
        r.game = tally.Figures();
    }
    std::fprintf(stderr, "zubi_bench: at the menu on PulseAudio...\n");
    r.idle = MeasureIdleIn(window, IdleSeconds, &server);
    r.measured = true;
    return r;
}

} // namespace zubi::bench
