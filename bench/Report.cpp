// Report.cpp: goals apply to the project's loop; the spinning loop's columns are the yardstick.
#include "bench/Report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zubi::bench {
namespace {

using Figure = std::optional<double>;

Figure Of(const Summary& s, double Summary::*field)
{
    return s.count ? Figure(s.*field) : std::nullopt;
}

Figure Cpu(const LoopFigures& l) { return l.measured ? Figure(l.GameCpuCores()) : std::nullopt; }
Figure ProcessCpu(const LoopFigures& l) { return l.measured ? Figure(l.CpuCores()) : std::nullopt; }

Figure Ratio(const LoopFigures& spin, const LoopFigures& project)
{
    if (!spin.measured || !project.measured || project.GameCpuCores() <= 0)
        return std::nullopt;
    return spin.GameCpuCores() / project.GameCpuCores();
}

Figure Median(const std::vector<double>& v) { return v.empty() ? Figure() : Figure(Summarize(v).median); }
Figure Max(const std::vector<double>& v) { return v.empty() ? Figure() : Figure(Summarize(v).max); }

Figure PeakMb(const Results& r)
{
    Figure peak;
    for (const LoopFigures* l : {&r.projectIdle, &r.spinIdle, &r.projectLoaded, &r.spinLoaded})
        if (l->measured && l->peakResidentMb >= 0)
            peak = std::max(peak.value_or(0), l->peakResidentMb);
    return peak;
}

const char* Verdict(Figure f, bool (*ok)(double))
{
    if (!f)
        return "n/a";
    return ok(*f) ? "pass" : "miss";
}

std::string Cell(Figure f, int decimals)
{
    if (!f)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *f);
    return text;
}

std::string Json(Figure f)
{
    if (!f || !std::isfinite(*f))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", *f);
    return text;
}

std::string Quoted(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            q += c;
    }
    return q + "\"";
}

struct Goal {
    std::string key;
    std::string text;
    std::string idle;
    std::string loaded; // empty: one verdict for the run
};

std::vector<Goal> Goals(const Results& r)
{
    const LoopFigures& pi = r.projectIdle;
    const LoopFigures& pl = r.projectLoaded;
    auto median = [](double v) { return v >= 120.5 && v < 121.5; }; // 121 to the millisecond
    auto p99Idle = [](double v) { return v <= 122.0; };
    auto p99Loaded = [](double v) { return v <= 123.0; };
    auto above120 = [](double v) { return v > 120.0; };
    auto cpu = [](double v) { return v <= 0.006; };
    auto ratio = [](double v) { return v >= 150.0; };
    auto label = [](double v) { return v <= 4.0; };
    auto strike = [](double v) { return v <= 6.0; };
    auto idleCpu = [](double v) { return v < 0.0005; };
    auto yes = [](double v) { return v != 0; };
    auto zero = [](double v) { return v < 0.00005; }; // below what one scheduler tick would show
    auto serverCpu = [](double v) { return v <= 0.015; };
    auto onset = [](double v) { return v <= 20.0; };
    const ServerFigures& p = r.pulse;
    const Figure measuredPulse = p.measured ? Figure(1) : std::nullopt;
    auto idleFlag = [](const IdleFigures& i, bool v) { return i.measured ? Figure(v ? 1 : 0) : std::nullopt; };
    auto splash = [](double v) { return v <= 400.0; };
    auto memory = [](double v) { return v <= 90.0; };
    return {
        {"tick_median", "121 ms (to the ms)", Verdict(Of(pi.tickMs, &Summary::median), median),
         Verdict(Of(pl.tickMs, &Summary::median), median)},
        {"tick_p99", "<= 122 idle, <= 123 loaded", Verdict(Of(pi.tickMs, &Summary::p99), p99Idle),
         Verdict(Of(pl.tickMs, &Summary::p99), p99Loaded)},
        {"tick_min", "> 120 ms", Verdict(Of(pi.tickMs, &Summary::min), above120),
         Verdict(Of(pl.tickMs, &Summary::min), above120)},
        {"cpu", "<= 0.006 core", Verdict(Cpu(pi), cpu), Verdict(Cpu(pl), cpu)},
        {"cpu_ratio", ">= 150x", Verdict(Ratio(r.spinIdle, pi), ratio), Verdict(Ratio(r.spinLoaded, pl), ratio)},
        {"label_p99", "<= 4 ms", Verdict(Of(pi.labelMs, &Summary::p99), label),
         Verdict(Of(pl.labelMs, &Summary::p99), label)},
        {"strike_buffer_p99", "<= 6 ms", Verdict(Of(pi.strikeBufferMs, &Summary::p99), strike),
         Verdict(Of(pl.strikeBufferMs, &Summary::p99), strike)},
        {"splash", "<= 400 ms (every run)", Verdict(Max(r.splash.shownMs), splash), ""},
        {"peak_memory", "<= 90 MB", Verdict(PeakMb(r), memory), ""},
        {"menu_cpu", "< 0.0005 core (dummy / pulse)",
         Verdict(r.dummyIdle.measured ? Figure(r.dummyIdle.processCores) : std::nullopt, idleCpu),
         Verdict(p.idle.measured ? Figure(p.idle.processCores) : std::nullopt, idleCpu)},
        {"menu_no_audio_thread", "no audio thread (dummy / pulse)", Verdict(idleFlag(r.dummyIdle, !r.dummyIdle.audioThread), yes),
         Verdict(idleFlag(p.idle, !p.idle.audioThread), yes)},
        {"menu_sink_suspended", "sink SUSPENDED", Verdict(idleFlag(p.idle, p.idle.sinkState == "SUSPENDED"), yes), ""},
        {"menu_server_cpu", "server at 0", Verdict(p.idle.measured ? Figure(p.idle.serverCores) : std::nullopt, zero), ""},
        {"pulse_cpu", "<= 0.006 core", Verdict(measuredPulse ? Cpu(p.game) : std::nullopt, cpu), ""},
        {"pulse_server_cpu", "<= 0.015 core", Verdict(measuredPulse ? Figure(p.serverGameCores) : std::nullopt, serverCpu), ""},
        {"pulse_onset_p99", "<= 20 ms", Verdict(Of(p.onsetMs, &Summary::p99), onset), ""},
    };
}

void Row(std::FILE* out, const char* name, const Results& r, Figure (*get)(const LoopFigures&), int decimals,
         const Goal* goal = nullptr)
{
    std::fprintf(out, "%-30s %9s %9s %9s %9s", name, Cell(get(r.projectIdle), decimals).c_str(),
                 Cell(get(r.projectLoaded), decimals).c_str(), Cell(get(r.spinIdle), decimals).c_str(),
                 Cell(get(r.spinLoaded), decimals).c_str());
    if (goal)
        std::fprintf(out, "   %-27s %s / %s", goal->text.c_str(), goal->idle.c_str(), goal->loaded.c_str());
    std::fputc('\n', out);
}

const Goal* Find(const std::vector<Goal>& goals, const std::string& key)
{
    for (const Goal& g : goals)
        if (g.key == key)
            return &g;
    return nullptr;
}

std::string LoopJson(const LoopFigures& l)
{
    auto field = [](const char* name, const std::string& value) { return Quoted(name) + ":" + value; };
    std::string s = "{";
    s += field("games", std::to_string(l.games)) + ",";
    s += field("ticks", std::to_string(l.ticks)) + ",";
    s += field("tick_median_ms", Json(Of(l.tickMs, &Summary::median))) + ",";
    s += field("tick_p99_ms", Json(Of(l.tickMs, &Summary::p99))) + ",";
    s += field("tick_max_ms", Json(Of(l.tickMs, &Summary::max))) + ",";
    s += field("tick_min_ms", Json(Of(l.tickMs, &Summary::min))) + ",";
    s += field("tick_late_median_ms", Json(Of(l.tickLateMs, &Summary::median))) + ",";
    s += field("tick_late_p99_ms", Json(Of(l.tickLateMs, &Summary::p99))) + ",";
    s += field("tick_work_median_ms", Json(Of(l.tickWorkMs, &Summary::median))) + ",";
    s += field("tick_work_max_ms", Json(Of(l.tickWorkMs, &Summary::max))) + ",";
    s += field("cpu_cores", Json(Cpu(l))) + ",";
    s += field("cpu_process_cores", Json(ProcessCpu(l))) + ",";
    s += field("presses", std::to_string(l.presses)) + ",";
    s += field("hits", std::to_string(l.hits)) + ",";
    s += field("label_median_ms", Json(Of(l.labelMs, &Summary::median))) + ",";
    s += field("label_p99_ms", Json(Of(l.labelMs, &Summary::p99))) + ",";
    s += field("label_samples", std::to_string(l.labelMs.count)) + ",";
    s += field("strike_buffer_median_ms", Json(Of(l.strikeBufferMs, &Summary::median))) + ",";
    s += field("strike_buffer_p99_ms", Json(Of(l.strikeBufferMs, &Summary::p99))) + ",";
    s += field("strike_buffer_samples", std::to_string(l.strikeBufferMs.count)) + ",";
    s += field("event_steps", std::to_string(l.eventSteps)) + ",";
    s += field("machine_busy_cores", Json(l.measured ? Figure(l.machineBusyCores) : std::nullopt)) + ",";
    s += field("probe_late_p99_ms", Json(Of(l.probeLateMs, &Summary::p99))) + ",";
    s += field("probe_late_max_ms", Json(Of(l.probeLateMs, &Summary::max))) + ",";
    s += field("load_cores", Json(l.measured ? Figure(l.loadCores) : std::nullopt)) + ",";
    s += field("other_cores", Json(l.measured ? Figure(l.otherCores) : std::nullopt)) + ",";
    s += field("steal_cores", Json(l.measured ? Figure(l.stealCores) : std::nullopt)) + ",";
    std::string threads = "{";
    for (const ThreadCpu& t : l.threads) {
        if (threads.size() > 1)
            threads += ",";
        threads += Quoted(t.name) + ":" + Json(l.wallSeconds > 0 ? Figure(t.seconds / l.wallSeconds) : std::nullopt);
    }
    s += field("cpu_by_thread_cores", threads + "}") + ",";
    s += field("peak_rss_mb", Json(l.peakResidentMb >= 0 ? Figure(l.peakResidentMb) : std::nullopt));
    return s + "}";
}

std::string IdleJson(const IdleFigures& i)
{
    if (!i.measured)
        return "null";
    std::string s = "{\"seconds\":" + Json(i.seconds) + ",\"cpu_process_cores\":" + Json(i.processCores);
    s += ",\"audio_thread\":" + std::string(i.audioThread ? "true" : "false");
    s += ",\"sink_state\":" + (i.sinkState.empty() ? std::string("null") : Quoted(i.sinkState));
    s += ",\"server_cores\":" + Json(i.serverCores >= 0 ? Figure(i.serverCores) : std::nullopt);
    s += ",\"cpu_by_thread_cores\":{";
    for (size_t k = 0; k < i.threads.size(); ++k)
        s += (k ? "," : "") + Quoted(i.threads[k].name) + ":" + Json(i.threads[k].seconds / i.seconds);
    s += "},\"threads_alive\":[";
    for (size_t k = 0; k < i.alive.size(); ++k)
        s += (k ? "," : "") + Quoted(i.alive[k]);
    return s + "]}";
}

void PrintThreads(std::FILE* out, const char* name, const std::vector<ThreadCpu>& threads, double seconds)
{
    std::fprintf(out, "  %-16s", name);
    for (const ThreadCpu& t : threads)
        if (seconds > 0 && t.seconds > 0)
            std::fprintf(out, " %s %.5f", t.name.c_str(), t.seconds / seconds);
    std::fputc('\n', out);
}

void PrintIdle(std::FILE* out, const char* name, const IdleFigures& i)
{
    if (!i.measured) {
        std::fprintf(out, "  %-16s not measured\n", name);
        return;
    }
    std::string alive;
    for (const std::string& t : i.alive)
        alive += (alive.empty() ? "" : ", ") + t;
    std::fprintf(out, "  %-16s %.1f s: process %.5f cores; audio thread %s; threads alive: %s", name, i.seconds,
                 i.processCores, i.audioThread ? "YES" : "none", alive.c_str());
    if (!i.sinkState.empty())
        std::fprintf(out, "; sink %s, server %.5f cores", i.sinkState.c_str(), i.serverCores);
    std::fputc('\n', out);
    PrintThreads(out, "    by thread", i.threads, i.seconds);
}

void PrintServer(std::FILE* out, const Results& r, const std::vector<Goal>& goals)
{
    const ServerFigures& p = r.pulse;
    std::fprintf(out, "\nAt the menu, no game (CPU in cores of one core):\n");
    PrintIdle(out, "dummy driver", r.dummyIdle);
    if (!p.measured) {
        std::fprintf(out, "\nPulseAudio: not measured%s%s\n", p.why.empty() ? "" : ": ", p.why.c_str());
        return;
    }
    PrintIdle(out, "PulseAudio", p.idle);
    auto verdict = [&](const char* key) {
        const Goal* g = Find(goals, key);
        return g ? g->text + ": " + g->idle + (g->loaded.empty() ? "" : " / " + g->loaded) : std::string();
    };
    std::fprintf(out, "  goals: %s; %s; %s; %s\n", verdict("menu_cpu").c_str(), verdict("menu_no_audio_thread").c_str(),
                 verdict("menu_sink_suspended").c_str(), verdict("menu_server_cpu").c_str());
    std::fprintf(out, "\nPulseAudio server of the benchmark's own, null sink; SDL driver %s, %d frames, project loop, idle machine:\n",
                 p.driver.c_str(), p.bufferFrames);
    std::fprintf(out, "  plain game: game's threads %.5f cores (%s), whole process %.5f, server %.5f (%s)\n",
                 p.game.GameCpuCores(), verdict("pulse_cpu").c_str(), p.game.CpuCores(), p.serverGameCores,
                 verdict("pulse_server_cpu").c_str());
    PrintThreads(out, "    by thread", p.game.threads, p.game.wallSeconds);
    std::fprintf(out, "  tick median %.3f p99 %.3f ms; press -> label p99 %.3f ms; press -> strike buffer median %.3f p99 %.3f ms (%d)\n",
                 p.game.tickMs.median, p.game.tickMs.p99, p.game.labelMs.p99, p.game.strikeBufferMs.median,
                 p.game.strikeBufferMs.p99, p.game.strikeBufferMs.count);
    std::fprintf(out, "    of which after the first 3 s: median %.3f p99 %.3f ms (%d); in the first 3 s, the sink just resumed: max %.3f ms (%d)\n",
                 p.steadyBufferMs.median, p.steadyBufferMs.p99, p.steadyBufferMs.count, p.gameStartBufferMs.max,
                 p.gameStartBufferMs.count);
    std::fprintf(out, "  recorded game: press -> onset in the sink's monitor median %.2f p99 %.2f max %.2f ms, %d of %d timed presses found (%s)\n",
                 p.onsetMs.median, p.onsetMs.p99, p.onsetMs.max, p.onsetMs.count, p.onsetPresses,
                 verdict("pulse_onset_p99").c_str());
    std::fprintf(out, "  its first 3 s, while the sink takes up the new stream: %d timed presses, onset found for %d, max %.2f ms; "
                 "press -> strike buffer max %.2f ms\n",
                 p.startPresses, p.startOnsetMs.count, p.startOnsetMs.max, p.startBufferMs.max);
}

std::string ServerJson(const ServerFigures& p)
{
    if (!p.measured)
        return "{\"measured\":false,\"why\":" + Quoted(p.why) + "}";
    std::string s = "{\"measured\":true,\"driver\":" + Quoted(p.driver) + ",\"buffer_frames\":" + std::to_string(p.bufferFrames);
    s += ",\"game\":" + LoopJson(p.game) + ",\"server_game_cores\":" + Json(p.serverGameCores);
    s += ",\"recorded_game\":" + LoopJson(p.recordedGame);
    s += ",\"onset_median_ms\":" + Json(Of(p.onsetMs, &Summary::median)) + ",\"onset_p99_ms\":" + Json(Of(p.onsetMs, &Summary::p99));
    s += ",\"onset_max_ms\":" + Json(Of(p.onsetMs, &Summary::max)) + ",\"onset_samples\":" + std::to_string(p.onsetMs.count);
    s += ",\"onset_presses\":" + std::to_string(p.onsetPresses);
    s += ",\"start_presses\":" + std::to_string(p.startPresses) + ",\"start_onset_max_ms\":" + Json(Of(p.startOnsetMs, &Summary::max));
    s += ",\"start_buffer_max_ms\":" + Json(Of(p.startBufferMs, &Summary::max));
    s += ",\"steady_buffer_median_ms\":" + Json(Of(p.steadyBufferMs, &Summary::median));
    s += ",\"steady_buffer_p99_ms\":" + Json(Of(p.steadyBufferMs, &Summary::p99));
    s += ",\"game_start_buffer_max_ms\":" + Json(Of(p.gameStartBufferMs, &Summary::max));
    s += ",\"idle\":" + IdleJson(p.idle);
    return s + "}";
}

} // namespace

void PrintReport(const Results& r, std::FILE* out)
{
    const std::vector<Goal> goals = Goals(r);
    std::fprintf(out, "\nZUBI benchmark, %s run: level %d, Qt platform %s, strike sound %s\n", r.mode.c_str(), r.level,
                 r.platform.c_str(), r.beatWave.c_str());
    std::fprintf(out, "machine: %d cores, %s; loaded = %d spinning processes (%.2f cores burnt)\n", r.cores,
                 r.cpuModel.c_str(), r.loadProcesses, r.loadCores);
    std::fprintf(out,
                 "wake-up cost: a bare thread sleeping %d ms at a time is charged %.1f us of CPU per wake "
                 "(%.4f cores), idle machine\n",
                 r.wakeCost.periodMs, r.wakeCost.microsecondsPerWake, r.wakeCost.cores);
    if (r.audioDriver.empty())
        std::fprintf(out, "audio: no device opened, strike latency not measured\n");
    else
        std::fprintf(out,
                     "audio: SDL driver %s, %d frames at %d Hz, a mixer pass every %.2f ms (measured mean); "
                     "press and mix times on CLOCK_MONOTONIC in this process\n",
                     r.audioDriver.c_str(), r.audioBufferFrames, r.audioFrequency, r.audioPeriodMs);
    std::fprintf(out, "\n%-30s %9s %9s %9s %9s   %-27s %s\n", "", "project", "project", "spinning", "spinning",
                 "goal (project loop)", "verdict");
    std::fprintf(out, "%-30s %9s %9s %9s %9s   %-27s %s\n", "", "idle", "loaded", "idle", "loaded", "", "idle / loaded");
    Row(out, "tick interval median (ms)", r, [](const LoopFigures& l) { return Of(l.tickMs, &Summary::median); }, 3,
        Find(goals, "tick_median"));
    Row(out, "tick interval p99 (ms)", r, [](const LoopFigures& l) { return Of(l.tickMs, &Summary::p99); }, 3,
        Find(goals, "tick_p99"));
    Row(out, "tick interval max (ms)", r, [](const LoopFigures& l) { return Of(l.tickMs, &Summary::max); }, 3);
    Row(out, "tick interval min (ms)", r, [](const LoopFigures& l) { return Of(l.tickMs, &Summary::min); }, 3,
        Find(goals, "tick_min"));
    Row(out, "tick late past due median (ms)", r,
        [](const LoopFigures& l) { return Of(l.tickLateMs, &Summary::median); }, 3);
    Row(out, "tick late past due p99 (ms)", r, [](const LoopFigures& l) { return Of(l.tickLateMs, &Summary::p99); },
        3);
    Row(out, "tick work median (ms)", r, [](const LoopFigures& l) { return Of(l.tickWorkMs, &Summary::median); }, 3);
    Row(out, "tick work max (ms)", r, [](const LoopFigures& l) { return Of(l.tickWorkMs, &Summary::max); }, 3);
    Row(out, "ticks measured", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.ticks) : std::nullopt; }, 0);
    Row(out, "event steps per tick", r,
        [](const LoopFigures& l) { return l.ticks ? Figure(double(l.eventSteps) / l.ticks) : std::nullopt; }, 2);
    Row(out, "CPU, whole process (cores)", r, ProcessCpu, 4);
    Row(out, "CPU, game's threads (cores)", r, Cpu, 4, Find(goals, "cpu"));
    std::fprintf(out, "%-30s %9s %9s %9s %9s   %-27s %s / %s\n", "CPU spinning / project", "",
                 "", Cell(Ratio(r.spinIdle, r.projectIdle), 0).c_str(),
                 Cell(Ratio(r.spinLoaded, r.projectLoaded), 0).c_str(), Find(goals, "cpu_ratio")->text.c_str(),
                 Find(goals, "cpu_ratio")->idle.c_str(), Find(goals, "cpu_ratio")->loaded.c_str());
    Row(out, "presses", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.presses) : std::nullopt; }, 0);
    Row(out, "press -> label median (ms)", r, [](const LoopFigures& l) { return Of(l.labelMs, &Summary::median); },
        3);
    Row(out, "press -> label p99 (ms)", r, [](const LoopFigures& l) { return Of(l.labelMs, &Summary::p99); }, 3,
        Find(goals, "label_p99"));
    Row(out, "press -> strike buffer median", r,
        [](const LoopFigures& l) { return Of(l.strikeBufferMs, &Summary::median); }, 3);
    Row(out, "press -> strike buffer p99", r,
        [](const LoopFigures& l) { return Of(l.strikeBufferMs, &Summary::p99); }, 3, Find(goals, "strike_buffer_p99"));
    Row(out, "  strike samples", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.strikeBufferMs.count) : std::nullopt; }, 0);
    Row(out, "bare sleeper: late wake p99", r,
        [](const LoopFigures& l) { return Of(l.probeLateMs, &Summary::p99); }, 3);
    Row(out, "bare sleeper: late wake max", r,
        [](const LoopFigures& l) { return Of(l.probeLateMs, &Summary::max); }, 3);
    Row(out, "load generators (cores)", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.loadCores) : std::nullopt; }, 2);
    Row(out, "other processes (cores)", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.otherCores) : std::nullopt; }, 2);
    Row(out, "stolen by the host (cores)", r,
        [](const LoopFigures& l) { return l.measured ? Figure(l.stealCores) : std::nullopt; }, 2);
    Row(out, "peak RSS over a game (MB)", r,
        [](const LoopFigures& l) { return l.peakResidentMb >= 0 ? Figure(l.peakResidentMb) : std::nullopt; }, 1);

    std::fprintf(out, "\nCPU by thread (cores):\n");
    const std::pair<const char*, const LoopFigures*> variants[] = {{"project idle", &r.projectIdle},
                                                                   {"project loaded", &r.projectLoaded},
                                                                   {"spinning idle", &r.spinIdle},
                                                                   {"spinning loaded", &r.spinLoaded}};
    for (const auto& [name, l] : variants)
        PrintThreads(out, name, l->threads, l->wallSeconds);
    PrintServer(out, r, goals);

    const Goal* splash = Find(goals, "splash");
    const Goal* memory = Find(goals, "peak_memory");
    std::fprintf(out, "\nsplash shown (ms): median %s, max %s over %zu runs (%d failed); mapped median %s\n",
                 Cell(Median(r.splash.shownMs), 1).c_str(), Cell(Max(r.splash.shownMs), 1).c_str(),
                 r.splash.shownMs.size(), r.splash.failures, Cell(Median(r.splash.mappedMs), 1).c_str());
    std::fprintf(out, "  method: %s\n  goal %s: %s\n", r.splash.method.empty() ? "none" : r.splash.method.c_str(),
                 splash->text.c_str(), splash->idle.c_str());
    std::fprintf(out, "peak memory (MB, VmHWM %s): %s   goal %s: %s\n\n",
                 r.peakPerGame ? "reset at each game's start" : "of the whole process", Cell(PeakMb(r), 1).c_str(),
                 memory->text.c_str(), memory->idle.c_str());

    std::string j = "{";
    j += "\"mode\":" + Quoted(r.mode) + ",\"platform\":" + Quoted(r.platform) + ",\"level\":" + std::to_string(r.level);
    j += ",\"cores\":" + std::to_string(r.cores) + ",\"cpu_model\":" + Quoted(r.cpuModel);
    j += ",\"audio_driver\":" + (r.audioDriver.empty() ? std::string("null") : Quoted(r.audioDriver));
    j += ",\"audio_frequency\":" + std::to_string(r.audioFrequency);
    j += ",\"audio_buffer_frames\":" + std::to_string(r.audioBufferFrames);
    j += ",\"audio_period_ms\":" + Json(r.audioPeriodMs > 0 ? Figure(r.audioPeriodMs) : std::nullopt);
    j += ",\"wake_cost_us\":" + Json(r.wakeCost.microsecondsPerWake);
    j += ",\"load_processes\":" + std::to_string(r.loadProcesses) + ",\"load_cores\":" + Json(r.loadCores);
    j += ",\"project_idle\":" + LoopJson(r.projectIdle) + ",\"project_loaded\":" + LoopJson(r.projectLoaded);
    j += ",\"spin_idle\":" + LoopJson(r.spinIdle) + ",\"spin_loaded\":" + LoopJson(r.spinLoaded);
    j += ",\"cpu_ratio_idle\":" + Json(Ratio(r.spinIdle, r.projectIdle));
    j += ",\"cpu_ratio_loaded\":" + Json(Ratio(r.spinLoaded, r.projectLoaded));
    j += ",\"splash_method\":" + Quoted(r.splash.method);
    j += ",\"splash_median_ms\":" + Json(Median(r.splash.shownMs)) + ",\"splash_max_ms\":" + Json(Max(r.splash.shownMs));
    j += ",\"splash_runs\":" + std::to_string(r.splash.shownMs.size());
    j += ",\"peak_rss_mb\":" + Json(PeakMb(r));
    j += ",\"menu_dummy\":" + IdleJson(r.dummyIdle);
    j += ",\"pulse\":" + ServerJson(r.pulse);
    j += ",\"goals\":{";
    for (size_t i = 0; i < goals.size(); ++i) {
        const Goal& g = goals[i];
        if (i)
            j += ",";
        j += Quoted(g.key) + ":";
        j += g.loaded.empty() ? Quoted(g.idle) : "{\"idle\":" + Quoted(g.idle) + ",\"loaded\":" + Quoted(g.loaded) + "}";
    }
    j += "}}";
    std::fprintf(out, "BENCH %s\n", j.c_str());
    std::fflush(out);
}

void PrintServerReport(const ServerFigures& pulse, std::FILE* out)
{
    Results r;
    r.mode = "pulse";
    r.pulse = pulse;
    PrintServer(out, r, Goals(r));
    std::fprintf(out, "\nBENCH {\"mode\":\"pulse\",\"pulse\":%s}\n", ServerJson(pulse).c_str());
    std::fflush(out);
}

void PrintSoakReport(const SoakResults& r, std::FILE* out)
{
    const double growth = r.residentAfterLastMb - r.residentAfterFirstMb;
    const bool within = std::fabs(growth) <= 5.0;
    std::fprintf(out, "\nZUBI soak: %d games back to back in one window, a press every %d ms\n", r.games,
                 r.pressEveryMs);
    std::fprintf(out, "VmRSS after game 1: %.1f MB, after game %d: %.1f MB, difference %+.1f MB: %s 5 MB\n",
                 r.residentAfterFirstMb, r.games, r.residentAfterLastMb, growth, within ? "within" : "NOT within");
    std::fprintf(out, "peak RSS (VmHWM): %.1f MB; %d ticks, tick interval median %.3f p99 %.3f max %.3f ms\n",
                 r.peakResidentMb, r.loop.ticks, r.loop.tickMs.median, r.loop.tickMs.p99, r.loop.tickMs.max);
    std::fprintf(out, "presses %d, hits %d; press -> label median %.3f p99 %.3f ms; CPU %.4f cores\n\n",
                 r.loop.presses, r.loop.hits, r.loop.labelMs.median, r.loop.labelMs.p99, r.loop.CpuCores());
    std::fprintf(out,
                 "BENCH {\"mode\":\"soak\",\"games\":%d,\"press_every_ms\":%d,\"rss_after_first_mb\":%s,"
                 "\"rss_after_last_mb\":%s,\"rss_growth_mb\":%s,\"within_5mb\":%s,\"peak_rss_mb\":%s,"
                 "\"ticks\":%d,\"tick_median_ms\":%s,\"tick_p99_ms\":%s,\"cpu_cores\":%s}\n",
                 r.games, r.pressEveryMs, Json(r.residentAfterFirstMb).c_str(), Json(r.residentAfterLastMb).c_str(),
                 Json(growth).c_str(), within ? "true" : "false", Json(r.peakResidentMb).c_str(), r.loop.ticks,
                 Json(Of(r.loop.tickMs, &Summary::median)).c_str(), Json(Of(r.loop.tickMs, &Summary::p99)).c_str(),
                 Json(r.loop.CpuCores()).c_str());
    std::fflush(out);
}

} // namespace zubi::bench
