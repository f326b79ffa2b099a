// Report.cpp: each table is a list of lines, one figure per column, printed once as text and
// once into the BENCH line; a line with a goal says "met" or "missed" for the columns it judges.
#include "bench/Report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zubi::bench {
namespace {

using Cell = std::optional<double>;

// A figure that never came (a sound that did not return) is infinite.
std::string Number(Cell c, int decimals)
{
    if (!c || !std::isfinite(*c))
        return !c ? "-" : "never";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *c);
    return text;
}

// JSON has no infinity; counts are whole numbers.
std::string JsonNumber(Cell c, int decimals = 4)
{
    return !c || !std::isfinite(*c) ? "null" : Number(c, decimals == 0 ? 0 : 4);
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

Cell Of(const Summary& s, double Summary::*field) { return s.count ? Cell(s.*field) : std::nullopt; }
Cell Percent(double seconds, double wall) { return wall > 0 ? Cell(100 * seconds / wall) : std::nullopt; }

template <typename T>
class Table {
public:
    using Get = std::function<Cell(const T&)>;
    using Ok = std::function<bool(const T&, double)>;
    Table(std::string key, std::vector<std::pair<std::string, const T*>> columns)
        : key_(std::move(key)), columns_(std::move(columns))
    {
    }

    // judged: the columns the goal applies to (none given: every one).
    void Add(const std::string& key, const std::string& label, int decimals, const Get& get, const std::string& goal = {},
             const Ok& ok = nullptr, const std::function<bool(const T&)>& judged = nullptr)
    {
        Line line{key, label, decimals, {}, goal, {}};
        for (const auto& column : columns_) {
            const Cell c = get(*column.second);
            line.cells.push_back(c);
            const bool judge = ok && (!judged || judged(*column.second));
            line.verdicts.push_back(!judge ? "" : !c ? "n/a" : ok(*column.second, *c) ? "met" : "missed");
        }
        lines_.push_back(std::move(line));
    }

    void Print(std::FILE* out, const char* title) const
    {
        auto width = [](const std::string& heading) { return static_cast<int>(std::max<size_t>(heading.size(), 10)); };
        std::fprintf(out, "\n%s\n%-38s", title, "");
        for (const auto& c : columns_)
            std::fprintf(out, "  %*s", width(c.first), c.first.c_str());
        std::fputc('\n', out);
        for (const Line& l : lines_) {
            std::fprintf(out, "%-38s", l.label.c_str());
            for (size_t c = 0; c < columns_.size(); ++c)
                std::fprintf(out, "  %*s", width(columns_[c].first), Number(l.cells[c], l.decimals).c_str());
            std::string verdicts;
            for (const std::string& v : l.verdicts)
                if (!v.empty())
                    verdicts += (verdicts.empty() ? "" : " / ") + v;
            if (!verdicts.empty())
                std::fprintf(out, "   %s: %s", l.goal.c_str(), verdicts.c_str());
            std::fputc('\n', out);
        }
    }

    // "key":{"column":{"line":figure,...},...}; the verdicts go into goals as "key.line":{...}.
    std::string Json(std::string& goals) const
    {
        std::string j;
        for (size_t c = 0; c < columns_.size(); ++c) {
            std::string figures;
            for (const Line& l : lines_)
                figures += (figures.empty() ? "" : ",") + Quoted(l.key) + ":" + JsonNumber(l.cells[c], l.decimals);
            j += (j.empty() ? "" : ",") + Quoted(Key(columns_[c].first)) + ":{" + figures + "}";
        }
        for (const Line& l : lines_) {
            std::string v;
            for (size_t c = 0; c < columns_.size(); ++c)
                if (!l.verdicts[c].empty())
                    v += (v.empty() ? "" : ",") + Quoted(Key(columns_[c].first)) + ":" + Quoted(l.verdicts[c]);
            if (!v.empty())
                goals += (goals.empty() ? "" : ",") + Quoted(key_ + "." + l.key) + ":{" + v + "}";
        }
        return Quoted(key_) + ":{" + j + "}";
    }

private:
    struct Line {
        std::string key, label;
        int decimals;
        std::vector<Cell> cells;
        std::string goal;
        std::vector<std::string> verdicts;
    };
    // "PulseAudio / SDL pulse" -> "pulseaudio_sdl_pulse"
    static std::string Key(const std::string& title)
    {
        std::string k;
        for (char c : title) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else if (!k.empty() && k.back() != '_')
                k += '_';
        }
        return k;
    }

    std::string key_;
    std::vector<std::pair<std::string, const T*>> columns_;
    std::vector<Line> lines_;
};

std::string Threads(const std::vector<ThreadCpu>& threads, double wall)
{
    std::string s;
    for (const ThreadCpu& t : threads)
        if (t.seconds > 0 && !IsBenchThread(t.name))
            s += (s.empty() ? "" : ", ") + t.name + " " + Number(Percent(t.seconds, wall), 3);
    return s.empty() ? "-" : s;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& i : items)
        s += (s.empty() ? "" : "; ") + i;
    return s.empty() ? "none" : s;
}

auto Within(double low, double high) { return [=](const auto&, double v) { return v >= low && v < high; }; }
auto AtMost(double limit) { return [=](const auto&, double v) { return v <= limit; }; }
auto AtLeast(double limit) { return [=](const auto&, double v) { return v >= limit; }; }
auto Yes() { return [](const auto&, double v) { return v != 0; }; }

// A summary's field, and a plain figure of a measured column.
template <typename T>
auto Sum(Summary T::*summary, double Summary::*field)
{
    return [=](const T& t) { return Of(t.*summary, field); };
}
template <typename T, typename V>
auto Val(V T::*value)
{
    return [=](const T& t) { return t.measured ? Cell(static_cast<double>(t.*value)) : std::nullopt; };
}
template <typename T>
auto Mb(double T::*value)
{
    return [=](const T& t) { return t.*value >= 0 ? Cell(t.*value) : std::nullopt; };
}

Table<LoopFigures> LoopTable(const Results& r)
{
    using L = LoopFigures;
    Table<L> t("loops", {{"project idle", &r.projectIdle}, {"project loaded", &r.projectLoaded},
                         {"spinning idle", &r.spinIdle}, {"spinning loaded", &r.spinLoaded}});
    auto project = [&r](const L& l) { return &l == &r.projectIdle || &l == &r.projectLoaded; };
    auto spinning = [&](const L& l) { return !project(l); };
    auto ratio = [&](const L& l) -> Cell {
        const L& p = &l == &r.spinIdle ? r.projectIdle : r.projectLoaded;
        return spinning(l) && l.measured && p.GameCpuCores() > 0 ? Cell(l.GameCpuCores() / p.GameCpuCores()) : std::nullopt;
    };
    auto p99 = [&r](const L& l, double v) { return v <= (&l == &r.projectLoaded ? 123.0 : 122.0); };
    auto cpu = [](double (L::*cores)() const) {
        return [=](const L& l) { return l.measured ? Cell(100 * (l.*cores)()) : std::nullopt; };
    };
    t.Add("tick_median_ms", "tick interval median (ms)", 3, Sum(&L::tickMs, &Summary::median), "121 ms", Within(120.5, 121.5), project);
    t.Add("tick_p99_ms", "tick interval p99 (ms)", 3, Sum(&L::tickMs, &Summary::p99), "<= 122 idle, <= 123 loaded", p99, project);
    t.Add("tick_max_ms", "tick interval max (ms)", 3, Sum(&L::tickMs, &Summary::max));
    t.Add("tick_min_ms", "tick interval min (ms)", 3, Sum(&L::tickMs, &Summary::min), "never <= 120", AtLeast(120.001), project);
    t.Add("tick_late_median_ms", "tick late past due median (ms)", 3, Sum(&L::tickLateMs, &Summary::median));
    t.Add("tick_late_p99_ms", "tick late past due p99 (ms)", 3, Sum(&L::tickLateMs, &Summary::p99));
    t.Add("tick_work_median_ms", "tick work median (ms)", 3, Sum(&L::tickWorkMs, &Summary::median));
    t.Add("tick_work_max_ms", "tick work max (ms)", 3, Sum(&L::tickWorkMs, &Summary::max));
    t.Add("ticks", "ticks measured", 0, Val(&L::ticks));
    t.Add("event_steps_per_tick", "event steps per tick", 2,
          [](const L& l) { return l.ticks ? Cell(double(l.eventSteps) / l.ticks) : std::nullopt; });
    t.Add("cpu_process_pct", "CPU, whole process (% of a core)", 3, cpu(&L::CpuCores));
    t.Add("cpu_game_pct", "CPU, game's threads (% of a core)", 3, cpu(&L::GameCpuCores));
    t.Add("cpu_ratio", "CPU, spinning / project", 0, ratio, ">= 150 x", AtLeast(150), spinning);
    t.Add("presses", "presses on creatures", 0, Val(&L::presses));
    t.Add("hits", "hits", 0, Val(&L::hits));
    t.Add("label_median_ms", "press -> score on screen median (ms)", 3, Sum(&L::labelMs, &Summary::median));
    t.Add("label_p99_ms", "press -> score on screen p99 (ms)", 3, Sum(&L::labelMs, &Summary::p99), "<= 4 ms", AtMost(4), project);
    t.Add("strike_buffer_median_ms", "press -> strike mixed median (ms)", 3, Sum(&L::strikeBufferMs, &Summary::median));
    t.Add("strike_buffer_p99_ms", "press -> strike mixed p99 (ms)", 3, Sum(&L::strikeBufferMs, &Summary::p99), "<= 6 ms",
          AtMost(6), project);
    t.Add("strike_buffer_samples", "  strikes timed", 0, [](const L& l) { return l.measured ? Cell(l.strikeBufferMs.count) : std::nullopt; });
    t.Add("probe_late_p99_ms", "bare sleeper: late wake p99 (ms)", 3, Sum(&L::probeLateMs, &Summary::p99));
    t.Add("probe_late_max_ms", "bare sleeper: late wake max (ms)", 3, Sum(&L::probeLateMs, &Summary::max));
    t.Add("load_cores", "load generators (cores)", 2, Val(&L::loadCores));
    t.Add("other_cores", "other processes (cores)", 2, Val(&L::otherCores));
    t.Add("steal_cores", "stolen by the host (cores)", 2, Val(&L::stealCores));
    t.Add("peak_rss_mb", "peak RSS over a game (MB)", 1, Mb(&L::peakResidentMb), "<= 90 MB", AtMost(90));
    return t;
}

double Wall(const RowFigures& f) { return f.playSeconds; }

std::vector<std::pair<std::string, const RowFigures*>> RowColumns(const Results& r, bool serversOnly)
{
    std::vector<std::pair<std::string, const RowFigures*>> columns;
    for (const RowFigures& f : r.rows)
        if (f.onServer || !serversOnly)
            columns.push_back({f.name, &f});
    return columns;
}

Table<RowFigures> RowTable(const Results& r)
{
    using R = RowFigures;
    Table<R> t("played", RowColumns(r, false));
    auto server = [](const R& f) { return f.onServer; };
    auto dummy = [](const R& f) { return !f.onServer; };
    auto pulseAudio = [](const R& f) { return f.onServer && !f.pipeWire; };
    auto cpu = [](const std::vector<ThreadCpu> R::*threads, bool onServer) {
        return [=](const R& f) { return f.measured && f.onServer == onServer ? Cell(100 * Seconds(f.*threads) / Wall(f)) : std::nullopt; };
    };
    auto menu = [](auto get, bool serverOnly = false) {
        return [=](const R& f) { return f.menu.measured && (f.onServer || !serverOnly) ? Cell(get(f)) : std::nullopt; };
    };
    t.Add("presses_per_s", "presses on creatures per second", 2,
          [](const R& f) { return f.measured ? Cell(f.presses / Wall(f)) : std::nullopt; }, ">= 3 a second", AtLeast(3));
    t.Add("hits", "  of them hits", 0, Val(&R::hits));
    t.Add("cpu_game_pct", "CPU, game's threads (% of a core)", 3, cpu(&R::game, true), "<= 0.6 on a server", AtMost(0.6), server);
    t.Add("cpu_game_dummy_pct", "  the same, dummy driver", 3, cpu(&R::game, false), "<= 0.5 dummy", AtMost(0.5), dummy);
    t.Add("cpu_server_pct", "CPU, sound server (% of a core)", 3, cpu(&R::sound, true), "<= 1.5", AtMost(1.5), server);
    t.Add("tick_median_ms", "tick on screen median (ms)", 3, Sum(&R::tickMs, &Summary::median));
    t.Add("tick_p99_ms", "tick on screen p99 (ms)", 3, Sum(&R::tickMs, &Summary::p99));
    t.Add("tick_min_ms", "tick on screen min (ms)", 3, Sum(&R::tickMs, &Summary::min));
    t.Add("label_median_ms", "press -> score on screen median (ms)", 3, Sum(&R::labelMs, &Summary::median));
    t.Add("label_p99_ms", "press -> score on screen p99 (ms)", 3, Sum(&R::labelMs, &Summary::p99));
    t.Add("onset_median_ms", "press -> onset in monitor median (ms)", 3, Sum(&R::onsetMs, &Summary::median));
    t.Add("onset_p99_ms", "press -> onset in monitor p99 (ms)", 3, Sum(&R::onsetMs, &Summary::p99), "<= 10 ms", AtMost(10), server);
    t.Add("onset_timed", "  hits at a running sink", 0, [](const R& f) { return f.heard + f.timedHits ? Cell(f.timedHits) : std::nullopt; });
    t.Add("onset_heard", "  strikes heard of them", 0, [](const R& f) { return f.heard + f.timedHits ? Cell(f.heard) : std::nullopt; });
    t.Add("attack_whole", "  of them with the first 10 ms whole", 0,
          [](const R& f) { return f.heard ? Cell(f.wholeAttacks) : std::nullopt; }, "every one",
          [](const R& f, double v) { return v == f.heard; }, server);
    t.Add("attack_missing_median", "  cut ones: frames missing, median", 1, Sum(&R::missingFrames, &Summary::median));
    t.Add("attack_missing_max", "  cut ones: frames missing, max", 0, Sum(&R::missingFrames, &Summary::max));
    t.Add("start_hits", "game's first 3 s: hits", 0, [](const R& f) { return f.startHits ? Cell(f.startHits) : std::nullopt; });
    t.Add("start_heard", "  strikes heard of them", 0, [](const R& f) { return f.startHits ? Cell(f.startOnsetMs.count) : std::nullopt; });
    t.Add("start_onset_max_ms", "  press -> onset max (ms)", 1, Sum(&R::startOnsetMs, &Summary::max));
    t.Add("peak_rss_mb", "peak RSS (MB)", 1, Mb(&R::peakResidentMb), "<= 90 MB", AtMost(90));
    t.Add("quit_ms", "quit -> process ended (ms)", 1, Mb(&R::quitMs));
    t.Add("menu_cpu_pct", "menu: CPU of the process (%)", 4, menu([](const R& f) { return 100 * f.menu.processCores; }),
          "< 0.05 %", AtMost(0.05));
    t.Add("menu_no_audio_thread", "menu: no audio thread (1 = none)", 0, menu([](const R& f) { return !f.menu.audioThread; }),
          "none", Yes());
    t.Add("menu_no_stream", "menu: no stream (1 = none)", 0, menu([](const R& f) { return f.menu.streams.empty(); }, true),
          "none", Yes(), server);
    t.Add("menu_sink_suspended", "menu: sink suspended (1 = yes)", 0,
          menu([](const R& f) { return f.menu.sinkState == "SUSPENDED"; }, true), "suspended", Yes(), server);
    t.Add("menu_server_pct", "menu: CPU of the server (%)", 4, menu([](const R& f) { return 100 * f.menu.serverCores; }, true),
          "0 on PulseAudio", AtMost(0.005), pulseAudio);
    return t;
}

Table<RowFigures> StallTable(const Results& r)
{
    Table<RowFigures> t("stalled", RowColumns(r, true));
    for (const auto& [key, label, stall] :
         {std::tuple{"resume", "across a resume", &RowFigures::resume}, std::tuple{"start", "across a start", &RowFigures::start}}) {
        auto figure = [stall = stall](double StallFigures::*value) {
            return [=](const RowFigures& f) { return (f.*stall).*value >= 0 ? Cell((f.*stall).*value) : std::nullopt; };
        };
        const std::string k = std::string(key) + "_", l = std::string(label) + ": ";
        t.Add(k + "longest_tick_ms", l + "longest tick (ms)", 1, figure(&StallFigures::longestTickMs), "<= 130 ms", AtMost(130));
        t.Add(k + "ticks_in_stall", l + "ticks in the 10 s", 0, figure(&StallFigures::ticksInStall));
        t.Add(k + "sound_back_ms", l + "sound back after (ms)", 1, figure(&StallFigures::soundBackMs), "<= 1000 ms", AtMost(1000));
        t.Add(k + "first_hit_ms", l + "  the first hit after (ms)", 1, figure(&StallFigures::firstHitMs));
        t.Add(k + "quit_ms", l + "quit in a stall -> end (ms)", 1, figure(&StallFigures::quitMs), "<= 100 ms", AtMost(100));
    }
    return t;
}

} // namespace

void PrintReport(const Results& r, std::FILE* out)
{
    std::fprintf(out, "\nZUBI benchmark, %s run: level %d, private Xvfb %s under openbox, strike sound assets/beat.wav\n",
                 r.mode.c_str(), r.level, r.display.c_str());
    std::fprintf(out, "machine: %d cores, %s; load average %s before, %s after; loaded = %d spinning processes (%.2f cores)\n",
                 r.cores, r.cpuModel.c_str(), r.loadBefore.c_str(), r.loadAfter.c_str(), r.loadProcesses, r.loadCores);
    std::fprintf(out, "wake-up cost: a bare thread sleeping %d ms at a time is charged %.1f us of CPU per wake (%.4f cores)\n",
                 r.wakeCost.periodMs, r.wakeCost.microsecondsPerWake, r.wakeCost.cores);
    std::fprintf(out, "this process's window: SDL's disk driver into a terminal, %d frames at %d Hz, a buffer every %.2f ms while a strike sounds\n",
                 r.audioBufferFrames, r.audioFrequency, r.audioPeriodMs);

    std::string goals;
    std::string json = "{\"mode\":" + Quoted(r.mode) + ",\"cores\":" + std::to_string(r.cores) + ",\"cpu_model\":" +
                       Quoted(r.cpuModel) + ",\"load_before\":" + Quoted(r.loadBefore) + ",\"load_after\":" +
                       Quoted(r.loadAfter) + ",\"level\":" + std::to_string(r.level) + ",\"wake_cost_us\":" +
                       JsonNumber(r.wakeCost.microsecondsPerWake) + ",\"audio_period_ms\":" + JsonNumber(r.audioPeriodMs);
    if (r.projectIdle.measured) {
        const Table<LoopFigures> loops = LoopTable(r);
        loops.Print(out, r.soakGames ? "The soak: whole games in one window of this process (project loop):"
                                     : "The loop: the main window in this process, presses by XTest on rising creatures:");
        json += "," + loops.Json(goals);
        std::fprintf(out, "CPU by thread (%% of a core):\n");
        for (const auto& [name, l] : {std::pair{"project idle", &r.projectIdle}, {"project loaded", &r.projectLoaded},
                                      {"spinning idle", &r.spinIdle}, {"spinning loaded", &r.spinLoaded}})
            if (l->measured)
                std::fprintf(out, "  %-16s %s\n", name, Threads(l->threads, l->wallSeconds).c_str());
    }
    if (r.soakGames) {
        const double growth = r.residentAfterLastMb - r.residentAfterFirstMb;
        std::fprintf(out, "VmRSS after game 1: %.1f MB, after game %d: %.1f MB, difference %+.1f MB: %s\n",
                     r.residentAfterFirstMb, r.soakGames, r.residentAfterLastMb, growth,
                     std::fabs(growth) <= 5 ? "within 5 MB: met" : "not within 5 MB: missed");
        json += ",\"soak_games\":" + std::to_string(r.soakGames) + ",\"rss_growth_mb\":" + JsonNumber(growth);
    }
    if (r.menu.measured) {
        std::fprintf(out, "menu, this process after its games, %.1f s: %.4f %% of a core; audio thread: %s; threads: %s\n",
                     r.menu.seconds, 100 * r.menu.processCores, r.menu.audioThread ? "YES" : "none",
                     Joined(r.menu.alive).c_str());
        json += ",\"menu\":{\"cpu_pct\":" + JsonNumber(100 * r.menu.processCores) + ",\"audio_thread\":" +
                (r.menu.audioThread ? "true" : "false") + "}";
    }
    if (!r.rows.empty()) {
        const Table<RowFigures> rows = RowTable(r);
        rows.Print(out, "Played as a player: zubi-tataki on the display, level 3, the creatures pressed as they rise:");
        json += "," + rows.Json(goals);
        for (const RowFigures& f : r.rows) {
            std::fprintf(out, "%s: %s\n", f.name.c_str(), f.measured ? (f.onServer ? f.server.c_str() : "no server") : f.why.c_str());
            if (!f.measured)
                continue;
            std::fprintf(out, "  game's threads (%%): %s\n", Threads(f.game, Wall(f)).c_str());
            if (f.onServer)
                std::fprintf(out, "  server's threads (%%): %s\n  stream: %s\n  menu: sink %s, threads %s\n",
                             Threads(f.sound, Wall(f)).c_str(), Joined(f.streams).c_str(), f.menu.sinkState.c_str(),
                             Joined(f.menu.alive).c_str());
            for (const StallFigures* s : {&f.resume, &f.start})
                if (f.onServer && !s->why.empty())
                    std::fprintf(out, "  stall %s: %s\n", s == &f.resume ? "across a resume" : "across a start", s->why.c_str());
        }
        if (std::any_of(r.rows.begin(), r.rows.end(), [](const RowFigures& f) { return f.onServer; })) {
            const Table<RowFigures> stalls = StallTable(r);
            stalls.Print(out, "Stalled server: its processes stopped (SIGSTOP) for 10 s:");
            json += "," + stalls.Json(goals);
        }
    }
    if (!r.splash.shownMs.empty() || r.splash.failures) {
        const Summary shown = Summarize(r.splash.shownMs);
        std::fprintf(out, "\nsplash on the screen (ms, start of zubi-tataki to its pixels, no window manager yet): median %s, max %s "
                          "over %zu runs (%d failed), mapped median %s; goal <= 400 ms: %s\n",
                     Number(Of(shown, &Summary::median), 1).c_str(), Number(Of(shown, &Summary::max), 1).c_str(),
                     r.splash.shownMs.size(), r.splash.failures, Number(Of(Summarize(r.splash.mappedMs), &Summary::median), 1).c_str(),
                     r.splash.failures == 0 && shown.count && shown.max <= 400 ? "met" : "missed");
        json += ",\"splash_median_ms\":" + JsonNumber(Of(shown, &Summary::median)) + ",\"splash_max_ms\":" +
                JsonNumber(Of(shown, &Summary::max));
        goals += std::string(goals.empty() ? "" : ",") + "\"splash\":" +
                 Quoted(r.splash.failures == 0 && shown.count && shown.max <= 400 ? "met" : "missed");
    }
    std::fprintf(out, "\nBENCH %s,\"goals\":{%s}}\n", json.c_str(), goals.c_str());
    std::fflush(out);
}

} // namespace zubi::bench
