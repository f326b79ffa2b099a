// PlayerRuns.cpp: the real binary on one audio back end, each part in a fresh process:
//   play     the menu at rest, then a game played for its CPU, ticks and score on the screen;
//   resume   the monitor recorded: a game's start, strikes at a running sink, a pause until the
//            device has closed, the server stopped across the resume for 10 s, then once more
//            with a quit during the stall;
//   start    the server stopped for 10 s across a start;
//   quit     the server stopped across a start, and a quit a moment later.
// Everything is seen from outside: the screen, /proc, the server and its sink's monitor.
#include "bench/Clock.h"
#include "bench/GameProcess.h"
#include "bench/MonitorRecorder.h"
#include "bench/Player.h"
#include "bench/Runs.h"
#include "tests/support/soundserver/PrivateSoundServer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace zubi::bench {
namespace {

constexpr int Level = 3;
constexpr int64_t Second = 1'000'000'000;
constexpr int64_t StallNs = 10 * Second;
constexpr int64_t StartNs = 3 * Second; // a null sink takes up a new stream in its first seconds
constexpr int AttackFrames = MonitorRecorder::Rate / 100; // 10 ms

void SleepUntil(int64_t ns)
{
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(0, ns - NowNs())));
}

void SleepFor(double seconds)
{
    SleepUntil(NowNs() + static_cast<int64_t>(seconds * 1e9));
}

std::vector<int64_t> Between(const std::vector<int64_t>& v, int64_t from, int64_t to)
{
    std::vector<int64_t> out;
    std::copy_if(v.begin(), v.end(), std::back_inserter(out), [&](int64_t t) { return t >= from && t < to; });
    return out;
}

std::vector<double> Intervals(const std::vector<int64_t>& times)
{
    std::vector<double> ms;
    for (size_t i = 1; i < times.size(); ++i)
        ms.push_back(Ms(times[i] - times[i - 1]));
    return ms;
}

// The longest wait for a tick from `from` (the command that let the game run) to `to`.
double LongestTick(const std::vector<int64_t>& ticks, int64_t from, int64_t to)
{
    std::vector<int64_t> times = Between(ticks, from, to);
    times.insert(times.begin(), from);
    if (times.back() < to)
        times.push_back(to); // a tick still awaited counts as far as it has come
    const std::vector<double> gaps = Intervals(times);
    return gaps.empty() ? -1 : *std::max_element(gaps.begin(), gaps.end());
}

// The stream, once the game's device has closed after a pause: two seconds of linger, then the close.
bool WaitForNoStream(const PrivateSoundServer& server)
{
    for (int i = 0; i < 80; ++i) {
        if (server.Streams().empty())
            return true;
        SleepFor(0.1);
    }
    return false;
}

// From SIGCONT until the first strike reaches the monitor, at most 4 s, every creature pressed
// at once meanwhile: a figure of the sound's return, not of the creatures' pace.
double SoundBack(Player& player, const MonitorRecorder& recorder, int64_t thawed)
{
    player.Hurry(true);
    double back = std::numeric_limits<double>::infinity();
    for (int64_t deadline = thawed + 4 * Second; std::isinf(back) && NowNs() < deadline; SleepFor(0.05))
        for (const Onset& o : recorder.Onsets())
            if (o.ns >= thawed && std::isinf(back))
                back = Ms(o.ns - thawed);
    player.Hurry(false);
    SleepFor(0.3); // a few ticks more for the longest interval
    return back;
}

struct Part {
    Part(Player& p, const std::string& display, const std::string& folder, const std::vector<std::string>& env)
        : player(p), game(p, folder, GameEnvironment(display, folder, env))
    {
    }
    bool Begin(std::string& why)
    {
        if (!game.Launch()) {
            why = game.Why();
            return false;
        }
        game.ChooseLevel(Level);
        return true;
    }
    ~Part() { player.Stop(); }
    Player& player;
    GameProcess game;
};

IdleFigures AtTheMenu(const GameProcess& game, const PrivateSoundServer* server, double seconds)
{
    IdleFigures f;
    ThreadCpuMeter threads({game.Pid()});
    std::optional<ThreadCpuMeter> sound;
    if (server)
        sound.emplace(server->Processes());
    threads.Start();
    if (sound)
        sound->Start();
    const int64_t wall0 = NowNs();
    SleepFor(seconds);
    const double wall = static_cast<double>(NowNs() - wall0) / 1e9;
    f.processCores = Seconds(threads.Stop()) / wall;
    f.alive = ThreadNames(game.Pid());
    for (const std::string& name : f.alive)
        f.audioThread = f.audioThread || IsAudioThread(name);
    if (sound) {
        f.serverCores = Seconds(sound->Stop()) / wall;
        f.streams = server->Streams();
        f.sinkState = server->SinkState();
    }
    f.measured = true;
    return f;
}

void Play(RowFigures& f, Part& part, const PrivateSoundServer* server, bool quick)
{
    SleepFor(1.0); // the window's first paints are not the menu at rest
    f.menu = AtTheMenu(part.game, server, quick ? 1.0 : 2.0);
    part.game.StartGame();
    part.player.Start(part.game.Window(), PressPace{}, 31);
    // The first seconds of a game are not a player's game: creatures rise more often as the
    // time runs down, and by now as often as a player presses.
    SleepFor(quick ? 0.5 : 5.0);
    ThreadCpuMeter game({part.game.Pid()});
    std::optional<ThreadCpuMeter> sound;
    if (server)
        sound.emplace(server->Processes());
    game.Start();
    if (sound)
        sound->Start();
    const int64_t t0 = NowNs();
    SleepFor(quick ? 4.0 : 10.0);
    const int64_t t1 = NowNs();
    f.game = game.Stop();
    if (sound)
        f.sound = sound->Stop();
    f.playSeconds = Ms(t1 - t0) / 1000;
    if (server)
        f.streams = server->Streams();
    f.peakResidentMb = StatusMb(part.game.Pid(), "VmHWM");
    const PlayLog log = part.player.Stop();
    f.presses = static_cast<int>(Between(log.presses, t0, t1).size());
    f.hits = static_cast<int>(Between(log.hits, t0, t1).size());
    f.tickMs = Summarize(Intervals(Between(log.ticks, t0, t1)));
    f.labelMs = Summarize(log.labelMs);
    const int64_t asked = part.game.AskToQuit();
    if (part.game.Ended(2000))
        f.quitMs = Ms(NowNs() - asked);
}

// Stops the server, lets `command` run the game, and waits the stall out; the figures of the
// stall up to the sound's return.
void Stall(StallFigures& s, Part& part, const PrivateSoundServer& server, const MonitorRecorder& recorder,
           int64_t (GameProcess::*command)() const)
{
    const int64_t frozen = NowNs();
    server.Freeze();
    const int64_t commanded = (part.game.*command)();
    SleepUntil(frozen + StallNs);
    server.Thaw();
    const int64_t thawed = NowNs();
    s.soundBackMs = SoundBack(part.player, recorder, thawed);
    const PlayLog log = part.player.Seen();
    const std::vector<int64_t> hits = Between(log.hits, thawed, NowNs());
    s.firstHitMs = hits.empty() ? std::numeric_limits<double>::infinity() : Ms(hits.front() - thawed);
    const int64_t heard = std::isinf(s.soundBackMs) ? NowNs() : thawed + static_cast<int64_t>(s.soundBackMs * 1e6);
    s.unheardHits = static_cast<double>(Between(hits, thawed, heard).size()) - (std::isinf(s.soundBackMs) ? 0 : 1);
    if (Between(log.ticks, thawed, NowNs()).empty()) {
        s = StallFigures{"the game did not run once the server answered: the command did not reach it"};
        return;
    }
    s.longestTickMs = LongestTick(log.ticks, commanded, NowNs());
    s.ticksInStall = static_cast<double>(Between(log.ticks, frozen, thawed).size());
}

// A quit while the server, stopped at `frozen`, stands still until 10 s after; its figure even
// when the process ends only after the server answers again, and infinite when it does not end
// then either.
double QuitInStall(GameProcess& game, const PrivateSoundServer& server, int64_t frozen)
{
    const int64_t asked = game.AskToQuit();
    const bool inTime = game.Ended(static_cast<int>(std::max<int64_t>(0, frozen + StallNs - asked) / 1'000'000));
    server.Thaw();
    if (!inTime && !game.Ended(5000))
        return std::numeric_limits<double>::infinity();
    return Ms(NowNs() - asked);
}

void Resume(RowFigures& f, Part& part, const PrivateSoundServer& server, MonitorRecorder& recorder)
{
    const int64_t started = part.game.StartGame();
    part.player.Start(part.game.Window(), PressPace{}, 41);
    SleepFor(8.0);
    const PlayLog log = part.player.Seen();
    const std::vector<Onset> onsets = recorder.Onsets();
    const std::vector<HeardStrike> early = StrikesHeard(onsets, Between(log.hits, started, started + StartNs));
    const std::vector<int64_t> late = Between(log.hits, started + StartNs, NowNs());
    const std::vector<HeardStrike> steady = StrikesHeard(onsets, late);
    f.startHits = static_cast<int>(Between(log.hits, started, started + StartNs).size());
    f.timedHits = static_cast<int>(late.size());
    std::vector<double> earlyMs, steadyMs, missing;
    for (const HeardStrike& h : early)
        earlyMs.push_back(h.ms);
    for (const HeardStrike& h : steady) {
        steadyMs.push_back(h.ms);
        f.wholeAttacks += h.missingFrames == 0 ? 1 : 0;
        if (h.missingFrames != 0)
            missing.push_back(h.missingFrames);
    }
    f.heard = static_cast<int>(steady.size());
    f.onsetMs = Summarize(steadyMs);
    f.startOnsetMs = Summarize(earlyMs);
    f.missingFrames = Summarize(missing);

    part.game.PauseOrResume();
    if (!WaitForNoStream(server)) {
        f.resume.why = "the strike device did not close after the pause";
        return;
    }
    Stall(f.resume, part, server, recorder, &GameProcess::PauseOrResume);
    part.game.PauseOrResume();
    if (!WaitForNoStream(server))
        return;
    const int64_t frozen = NowNs();
    server.Freeze();
    part.game.PauseOrResume();
    SleepFor(1.0);
    f.resume.quitMs = QuitInStall(part.game, server, frozen);
}

} // namespace

RowFigures PlayRow(const RowPlan& plan, Player& player, const std::string& display, const std::string& folder,
                   bool quick)
{
    RowFigures f;
    f.name = plan.name;
    f.onServer = plan.onServer;
    f.pipeWire = plan.pipeWire;
    std::unique_ptr<PrivateSoundServer> server;
    std::vector<std::string> env = plan.env;
    if (plan.onServer) {
        server = std::make_unique<PrivateSoundServer>(plan.pipeWire ? ServerKind::PipeWire : ServerKind::PulseAudio, "bench");
        if (!server->Start(folder + "/server")) {
            f.why = server->Why();
            return f;
        }
        f.server = server->Name();
        env.push_back("PULSE_SERVER=" + server->Address());
        env.push_back("PIPEWIRE_RUNTIME_DIR=" + server->Folder()); // a PulseAudio server's holds no PipeWire socket
    }
    std::fprintf(stderr, "zubi_bench: %s: played as a player...\n", plan.name.c_str());
    {
        Part part(player, display, folder + "/play", env);
        if (!part.Begin(f.why))
            return f;
        Play(f, part, server.get(), quick);
    }
    f.measured = true;
    if (!server || quick)
        return f;

    MonitorRecorder recorder(BeatAttack("beat.wav", AttackFrames));
    if (!recorder.Start(server->Address(), server->Sink() + ".monitor")) {
        f.resume.why = f.start.why = "parec could not be started (package pulseaudio-utils)";
        return f;
    }
    std::fprintf(stderr, "zubi_bench: %s: strikes, and the server stopped across a resume...\n", plan.name.c_str());
    {
        Part part(player, display, folder + "/resume", env);
        if (part.Begin(f.resume.why))
            Resume(f, part, *server, recorder);
    }
    std::fprintf(stderr, "zubi_bench: %s: the server stopped across a start...\n", plan.name.c_str());
    {
        Part part(player, display, folder + "/start", env);
        if (part.Begin(f.start.why)) {
            SleepFor(1.0);
            part.player.Start(part.game.Window(), PressPace{}, 51);
            Stall(f.start, part, *server, recorder, &GameProcess::StartGame);
        }
    }
    {
        Part part(player, display, folder + "/quit", env);
        if (part.Begin(f.start.why)) {
            SleepFor(1.0);
            const int64_t frozen = NowNs();
            server->Freeze();
            part.game.StartGame();
            SleepFor(1.0);
            f.start.quitMs = QuitInStall(part.game, *server, frozen);
        }
    }
    return f;
}

} // namespace zubi::bench
