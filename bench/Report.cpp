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

// A figure that never came (a sound that did not return) is infinite; JSON has no infinity.
std::string Number(Cell c, int decimals, bool json = false)
{
    // An empty cell means not measured and prints "-"; a value that is not finite prints "never".
    // JSON gets null for both, so only the text tells them apart.
    if (!c || !std::isfinite(*c))
        return json ? "null" : !c ? "-" : "never";
    char text[32];
    // JSON takes four decimals whatever the table shows, so 0.61 in a column of one decimal is 0.6
    // as text and 0.6100 in JSON. A figure with 0 decimals is a count or a flag and stays whole in
    // both.
    std::snprintf(text, sizeof text, "%.*f", json && decimals ? 4 : decimals, *c);
    return text;
}

std::string Quoted(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        // A JSON string may not hold raw control characters; they are dropped, not escaped. The
        // cast keeps bytes from 0x80 up, which a signed char would make negative, so UTF-8 text
        // passes unchanged.
        if (static_cast<unsigned char>(c) >= 0x20)
            q += c;
    }
    return q + "\"";
}

// Appends an item to a list, after the separator when the list has one already. (Text is only
// ever appended: GCC 12 takes a literal put before a string for an overlapping copy.)
void Append(std::string& list, const std::string& item, const char* separator = ",")
{
    if (!list.empty())
        list += separator;
    list += item;
}

// "PA SDL pulse" -> "pa_sdl_pulse"
std::string Key(const std::string& title)
{
    // A run of other characters gives one underscore and none at the start, but one at the end
    // stays: "a (b)" becomes "a_b_".
    std::string k;
    for (char c : title)
        if (std::isalnum(static_cast<unsigned char>(c)))
            k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!k.empty() && k.back() != '_')
            k += '_';
    return k;
}

// Each column is one T and each line one figure taken from every T. Add works out figures and
// verdicts at once and keeps neither get nor ok, so these may refer to locals of the function that
// builds the table. Print and Json then only read what was stored, and both show the same
// verdicts.
template <typename T>
class Table {
public:
    using Get = std::function<Cell(const T&)>;
    using Ok = std::function<bool(const T&, double)>;
    // The table does not own the columns' objects; they must stay in place until the last Add.
    // Titles must still differ after Key, since Json uses them as member names.
    Table(std::string key, std::vector<std::pair<std::string, const T*>> columns)
        : key_(std::move(key)), columns_(std::move(columns))
    {
    }

    // judged: the columns the goal applies to (none given: every one).
    void Add(const std::string& key, const std::string& label, int decimals, const Get& get, const std::string& goal = {},
             const Ok& ok = nullptr, const std::function<bool(const T&)>& judged = nullptr)
    {
        Line line{key, label, decimals, goal, {}, {}};
        for (const auto& [title, column] : columns_) {
            const Cell c = get(*column);
            line.cells.push_back(c);
            const bool judge = ok && (!judged || judged(*column));
            // The order matters: a column outside the goal gets an empty verdict, which is printed
            // nowhere, and a judged one without a figure gets "n/a". An infinite figure does reach
            // ok, so a p99 that never came fails AtMost(4) and counts as "missed".
            line.verdicts.push_back(!judge ? "" : !c ? "n/a" : ok(*column, *c) ? "met" : "missed");
        }
        lines_.push_back(std::move(line));
    }

    void Print(std::FILE* out, const std::string& title) const
    {
        // Headings and figures share this width, or the columns would not line up: "dummy" takes
        // 10 characters, "project idle" takes 12.
        auto width = [](const std::string& heading) { return static_cast<int>(std::max<size_t>(heading.size(), 10)); };
        std::fprintf(out, "\n%s\n%-38s", title.c_str(), "");
        for (const auto& c : columns_)
            std::fprintf(out, "  %*s", width(c.first), c.first.c_str());
        for (const Line& l : lines_) {
            std::fprintf(out, "\n%-38s", l.label.c_str());
            std::string verdicts;
            for (size_t c = 0; c < columns_.size(); ++c) {
                std::fprintf(out, "  %*s", width(columns_[c].first), Number(l.cells[c], l.decimals).c_str());
                // Verdicts follow the order of the columns but carry no names, and unjudged
                // columns are skipped. With four columns of which the first two are judged, the
                // line ends as "<= 4 ms: met / missed".
                if (!l.verdicts[c].empty())
                    Append(verdicts, l.verdicts[c], " / ");
            }
            if (!verdicts.empty())
                std::fprintf(out, "   %s: %s", l.goal.c_str(), verdicts.c_str());
        }
        std::fputc('\n', out);
    }

    // "key":{"column":{"line":figure,...},...}; the verdicts go into goals as "key.line":{...}.
    std::string Json(std::string& goals) const
    {
        std::string j;
        // The lines are stored one by one with a cell per column; JSON groups the other way round,
        // so the outer loop goes over the columns.
        for (size_t c = 0; c < columns_.size(); ++c) {
            std::string figures;
            for (const Line& l : lines_)
                Append(figures, Quoted(l.key) + ":" + Number(l.cells[c], l.decimals, true));
            Append(j, Quoted(Key(columns_[c].first)) + ":{" + figures + "}");
        }
        // goals is only appended to, so the caller can pass one string through several tables. A
        // line on which no column is judged leaves no entry.
        for (const Line& l : lines_) {
            std::string v;
            for (size_t c = 0; c < columns_.size(); ++c)
                if (!l.verdicts[c].empty())
                    Append(v, Quoted(Key(columns_[c].first)) + ":" + Quoted(l.verdicts[c]));
            if (!v.empty())
                Append(goals, Quoted(key_ + "." + l.key) + ":{" + v + "}");
        }
        return Quoted(key_) + ":{" + j + "}";
    }

private:
    // cells and verdicts hold one entry per column, in the order of columns_; Print and Json index
    // all three with the same number.
    struct Line {
        std::string key, label;
        int decimals;
        std::string goal;
        std::vector<Cell> cells;
        std::vector<std::string> verdicts;
    };
    std::string key_;
    std::vector<std::pair<std::string, const T*>> columns_;
    std::vector<Line> lines_;
};

// A summary of no samples gives no cell. Its fields would otherwise be shown as figures, and could
// even be judged against a goal.
Cell Of(const Summary& s, double Summary::*field) { return s.count ? Cell(s.*field) : std::nullopt; }

// The low end belongs to the range and the high end does not: Within(120.5, 121.5) takes 120.5 and
// refuses 121.5. The first parameter is generic, so one goal serves tables of different column
// types.
auto Within(double low, double high) { return [=](const auto&, double v) { return v >= low && v < high; }; }
auto AtMost(double limit) { return [=](const auto&, double v) { return v <= limit; }; }
auto AtLeast(double limit) { return [=](const auto&, double v) { return v >= limit; }; }
// For flags, which reach the table as 1 or 0. The lines are worded so that 1 is the wanted state.
auto Yes() { return [](const auto&, double v) { return v != 0; }; }

// A field of the summary of samples (or of a summary), and a figure that is there when >= 0.
template <typename T>
auto Sum(Summary T::*summary, double Summary::*field)
{
    return [=](const T& t) { return Of(t.*summary, field); };
}
template <typename T>
auto Sum(std::vector<double> T::*samples, double Summary::*field)
{
    // Here the T holds raw samples, which are summarized again for each line and column that asks;
    // the overload above reads a summary already made. The type of the member pointer picks
    // between them.
    return [=](const T& t) { return Of(Summarize(t.*samples), field); };
}
template <typename T, typename V>
auto Val(V T::*value)
{
    // -1 marks a figure that was not measured, and gives an empty cell. Infinity passes the test
    // and so is shown as "never".
    return [=](const T& t) { return t.*value >= 0 ? Cell(static_cast<double>(t.*value)) : std::nullopt; };
}

// Each thread's share of one core in percent: 0.03 s over 60 s of wall time gives "0.050". Threads
// that used no CPU and the benchmark's own are left out.
std::string Threads(const std::vector<ThreadCpu>& threads, double wall)
{
    std::string s;
    for (const ThreadCpu& t : threads)
        if (t.seconds > 0 && !IsBenchThread(t.name))
            Append(s, t.name + " " + Number(100 * t.seconds / wall, 3), ", ");
    return s.empty() ? "-" : s;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& i : items)
        Append(s, i, "; ");
    return s.empty() ? "none" : s;
}

Table<LoopFigures> LoopTable(const Results& r)
{
    using L = LoopFigures;
    // The columns point at r's own members, and the lambdas below recognise a variant by comparing
    // addresses. A copy of a LoopFigures would match none of them.
    Table<L> t("loops", {{"project idle", &r.projectIdle}, {"project loaded", &r.projectLoaded},
                         {"spinning idle", &r.spinIdle}, {"spinning loaded", &r.spinLoaded}});
    // Includes l.measured, so a variant that was not run gets no verdict at all, not "n/a".
    auto project = [&r](const L& l) { return l.measured && (&l == &r.projectIdle || &l == &r.projectLoaded); };
    auto spinning = [&](const L& l) { return l.measured && !project(l); };
    // Looks at measured before calling get: a variant that was not run shows "-", not the zeros it
    // was initialised with, and the divisions by ticks or wallSeconds are not made for it.
    auto on = [](auto get) { return [=](const L& l) { return l.measured ? Cell(get(l)) : std::nullopt; }; };
    // Compares like with like: spinning idle with project idle, spinning loaded with project
    // loaded. With 1.0 core against 0.002 the ratio is 500, which meets 150. When the project
    // variant was not run its GameCpuCores is 0, and there is no cell rather than a division by
    // zero.
    auto ratio = [&](const L& l) -> Cell {
        const L& p = &l == &r.spinIdle ? r.projectIdle : r.projectLoaded;
        return spinning(l) && p.GameCpuCores() > 0 ? Cell(l.GameCpuCores() / p.GameCpuCores()) : std::nullopt;
    };
    // The limit depends on the column, hence a goal that looks at l: 122.6 ms is met under load
    // and missed when idle.
    auto p99 = [&r](const L& l, double v) { return v <= (&l == &r.projectLoaded ? 123.0 : 122.0); };
    // Turns seconds of CPU into the average number of cores in use: 30 s over 60 s of wall time is
    // 0.50.
    auto cores = [&](double L::*seconds) { return on([=](const L& l) { return l.*seconds / l.wallSeconds; }); };
    t.Add("tick_median_ms", "tick interval median (ms)", 3, Sum(&L::tickMs, &Summary::median), "121 ms", Within(120.5, 121.5), project);
    t.Add("tick_p99_ms", "tick interval p99 (ms)", 3, Sum(&L::tickMs, &Summary::p99), "<= 122 idle, <= 123 loaded", p99, project);
    t.Add("tick_max_ms", "tick interval max (ms)", 3, Sum(&L::tickMs, &Summary::max));
    // The goal is strictly above 120; 120.001 is the next figure at the three decimals shown, so
    // exactly 120 is missed.
    t.Add("tick_min_ms", "tick interval min (ms)", 3, Sum(&L::tickMs, &Summary::min), "never <= 120", AtLeast(120.001), project);
    t.Add("tick_late_median_ms", "tick late past due median (ms)", 3, Sum(&L::tickLateMs, &Summary::median));
    t.Add("tick_late_p99_ms", "tick late past due p99 (ms)", 3, Sum(&L::tickLateMs, &Summary::p99));
    t.Add("tick_work_median_ms", "tick work median (ms)", 3, Sum(&L::tickWorkMs, &Summary::median));
    t.Add("tick_work_max_ms", "tick work max (ms)", 3, Sum(&L::tickWorkMs, &Summary::max));
    t.Add("ticks", "ticks measured", 0, on([](const L& l) { return l.ticks; }));
    // The cast keeps the fraction: 27 steps in 10 ticks give 2.70, where a division of integers
    // would give 2.
    t.Add("event_steps_per_tick", "event steps per tick", 2, on([](const L& l) { return double(l.eventSteps) / l.ticks; }));
    t.Add("cpu_process_pct", "CPU, whole process (% of a core)", 3, on([](const L& l) { return 100 * l.CpuCores(); }));
    t.Add("cpu_game_pct", "CPU, game's threads (% of a core)", 3, on([](const L& l) { return 100 * l.GameCpuCores(); }));
    t.Add("cpu_ratio", "CPU, spinning / project", 0, ratio, ">= 150 x", AtLeast(150), spinning);
    t.Add("presses", "presses", 0, on([](const L& l) { return l.presses; }));
    t.Add("label_median_ms", "press -> score on screen median (ms)", 3, Sum(&L::labelMs, &Summary::median));
    t.Add("label_p99_ms", "press -> score on screen p99 (ms)", 3, Sum(&L::labelMs, &Summary::p99), "<= 4 ms", AtMost(4), project);
    t.Add("strike_buffer_median_ms", "press -> strike mixed median (ms)", 3, Sum(&L::strikeBufferMs, &Summary::median));
    t.Add("strike_buffer_p99_ms", "press -> strike mixed p99 (ms)", 3, Sum(&L::strikeBufferMs, &Summary::p99), "<= 6 ms",
          AtMost(6), project);
    // The number of samples behind the two lines above, to be read against the hits below it: a
    // gap means hits whose strike was not timed.
    t.Add("strike_buffer_samples", "  strikes timed, of hits", 0, on([](const L& l) { return l.strikeBufferMs.size(); }));
    t.Add("hits", "  hits", 0, on([](const L& l) { return l.hits; }));
    t.Add("probe_late_p99_ms", "bare sleeper: late wake p99 (ms)", 3, Sum(&L::probeLateMs, &Summary::p99));
    t.Add("probe_late_max_ms", "bare sleeper: late wake max (ms)", 3, Sum(&L::probeLateMs, &Summary::max));
    t.Add("load_cores", "load generators (cores)", 2, cores(&L::loadSeconds));
    t.Add("other_cores", "other processes (cores)", 2, cores(&L::otherSeconds));
    t.Add("steal_cores", "stolen by the host (cores)", 2, cores(&L::stealSeconds));
    // Judged for every measured variant, the spinning ones too, unlike the goals that take project
    // as their filter.
    t.Add("peak_rss_mb", "peak RSS over a game (MB)", 1, Val(&L::peakResidentMb), "<= 90 MB", AtMost(90),
          [](const L& l) { return l.measured; });
    return t;
}

double Wall(const RowFigures& f) { return f.playSeconds; }

// The pointers lead into r.rows, so that vector must not grow or move while a table is being built
// from them.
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
    // With serverOnly set, a row without a server shows "-"; a 0 there would read as a measured
    // absence of strikes or streams.
    auto on = [](auto get, bool serverOnly = false) {
        return [=](const R& f) { return f.measured && (f.onServer || !serverOnly) ? Cell(get(f)) : std::nullopt; };
    };
    // Fills only the rows whose onServer matches, because the two kinds have different limits and
    // so a line each. A dummy row with 0.24 s over 60 s shows 0.4 on the dummy line and "-" on the
    // server line.
    auto cpu = [&](const std::vector<ThreadCpu> R::*threads, bool onServer) {
        return [=](const R& f) { return f.measured && f.onServer == onServer ? Cell(100 * Seconds(f.*threads) / Wall(f)) : std::nullopt; };
    };
    t.Add("presses_per_s", "presses on creatures per second", 2, on([](const R& f) { return f.presses / Wall(f); }),
          ">= 3 a second", AtLeast(3));
    t.Add("hits", "  of them hits", 0, on([](const R& f) { return f.hits; }));
    t.Add("cpu_game_pct", "CPU, game's threads (% of a core)", 3, cpu(&R::game, true), "<= 0.6 on a server", AtMost(0.6), server);
    t.Add("cpu_game_dummy_pct", "  the same, dummy driver", 3, cpu(&R::game, false), "<= 0.5 dummy", AtMost(0.5),
          [](const R& f) { return !f.onServer; });
    t.Add("cpu_server_pct", "CPU, sound server (% of a core)", 3, cpu(&R::sound, true), "<= 1.5", AtMost(1.5), server);
    t.Add("tick_median_ms", "tick on screen median (ms)", 3, Sum(&R::tickMs, &Summary::median));
    t.Add("tick_p99_ms", "tick on screen p99 (ms)", 3, Sum(&R::tickMs, &Summary::p99));
    t.Add("tick_min_ms", "tick on screen min (ms)", 3, Sum(&R::tickMs, &Summary::min));
    t.Add("label_median_ms", "press -> score on screen median (ms)", 3, Sum(&R::labelMs, &Summary::median));
    t.Add("label_p99_ms", "press -> score on screen p99 (ms)", 3, Sum(&R::labelMs, &Summary::p99));
    t.Add("onset_median_ms", "press -> onset in monitor median (ms)", 3, Sum(&R::onsetMs, &Summary::median));
    t.Add("onset_p99_ms", "press -> onset in monitor p99 (ms)", 3, Sum(&R::onsetMs, &Summary::p99), "<= 10 ms", AtMost(10), server);
    t.Add("onset_timed", "  hits at a running sink", 0, on([](const R& f) { return f.timedHits; }, true));
    t.Add("onset_heard", "  strikes heard of them", 0, on([](const R& f) { return f.heard; }, true));
    // The goal compares two figures of the same row: 50 whole of 50 heard is met, 48 of 50 missed.
    // The test for heard > 0 keeps a row in which nothing was heard from meeting it with 0 of 0.
    t.Add("attack_whole", "  of them with the first 10 ms whole", 0, on([](const R& f) { return f.wholeAttacks; }, true),
          "every one", [](const R& f, double v) { return f.heard > 0 && v == f.heard; }, server);
    t.Add("attack_missing_median", "  cut ones: frames missing, median", 1, Sum(&R::missingFrames, &Summary::median));
    t.Add("attack_missing_max", "  cut ones: frames missing, max", 0, Sum(&R::missingFrames, &Summary::max));
    t.Add("start_hits", "game's first 3 s: hits", 0, on([](const R& f) { return f.startHits; }, true));
    t.Add("start_heard", "  strikes heard of them", 0, on([](const R& f) { return f.startOnsetMs.count; }, true));
    t.Add("start_onset_max_ms", "  press -> onset max (ms)", 1, Sum(&R::startOnsetMs, &Summary::max));
    // No filter is given, so every row is judged, and one without a figure says "n/a".
    t.Add("peak_rss_mb", "peak RSS (MB)", 1, Val(&R::peakResidentMb), "<= 90 MB", AtMost(90));
    t.Add("quit_ms", "quit -> process ended (ms)", 1, Val(&R::quitMs));
    t.Add("menu_cpu_pct", "menu: CPU of the process (%)", 4, on([](const R& f) { return 100 * f.menu.processCores; }),
          "< 0.05 %", AtMost(0.05));
    // Negated so that 1 is the wanted state, as Yes expects.
    t.Add("menu_no_audio_thread", "menu: no audio thread (1 = none)", 0, on([](const R& f) { return !f.menu.audioThread; }),
          "none", Yes());
    t.Add("menu_no_stream", "menu: no stream (1 = none)", 0, on([](const R& f) { return f.menu.streams.empty(); }, true),
          "none", Yes(), server);
    t.Add("menu_sink_suspended", "menu: sink suspended (1 = yes)", 0,
          on([](const R& f) { return f.menu.sinkState == "SUSPENDED"; }, true), "suspended", Yes(), server);
    // WirePlumber keeps some activity of its own at the menu, which is not the game's.
    t.Add("menu_server_pct", "menu: CPU of the server (%)", 4, on([](const R& f) { return 100 * f.menu.serverCores; }, true),
          "0 on PulseAudio", AtMost(0.005), [](const R& f) { return f.onServer && !f.pipeWire; });
    return t;
}

Table<RowFigures> StallTable(const Results& r)
{
    Table<RowFigures> t("stalled", RowColumns(r, true));
    // The same six lines are made for both stalls, reached through a pointer to member; the key
    // goes in front, as in "resume_quit_ms" and "start_quit_ms".
    for (const auto& [key, stall] : {std::pair{"resume", &RowFigures::resume}, std::pair{"start", &RowFigures::start}}) {
        // stall is a structured binding, which a lambda cannot capture directly in C++17; the
        // initialiser makes a plain copy of the pointer to member.
        auto figure = [stall = stall](double StallFigures::*value) {
            return [=](const RowFigures& f) { return (f.*stall).*value >= 0 ? Cell((f.*stall).*value) : std::nullopt; };
        };
        // Sound cannot be heard before the first hit: when that comes later than the goal (no
        // creature had risen yet), a first hit that is heard meets it.
        auto back = [stall = stall](const RowFigures& f, double ms) { return ms <= 1000 || (f.*stall).unheardHits == 0; };
        const std::string k = std::string(key) + "_", l = std::string(key) + ": ";
        t.Add(k + "longest_tick_ms", l + "longest tick (ms)", 1, figure(&StallFigures::longestTickMs), "<= 130 ms", AtMost(130));
        t.Add(k + "ticks_in_stall", l + "ticks in the 10 s", 0, figure(&StallFigures::ticksInStall));
        // With the sound back at 2400 ms, the goal is met if no hit went unheard before it, and
        // missed if even one did.
        t.Add(k + "sound_back_ms", l + "sound back after SIGCONT (ms)", 1, figure(&StallFigures::soundBackMs), "<= 1000 ms", back);
        t.Add(k + "first_hit_ms", l + "  the first hit after it (ms)", 1, figure(&StallFigures::firstHitMs));
        t.Add(k + "unheard_hits", l + "  hits unheard before the sound", 0, figure(&StallFigures::unheardHits));
        t.Add(k + "quit_ms", l + "quit in a stall -> end (ms)", 1, figure(&StallFigures::quitMs), "<= 100 ms", AtMost(100));
    }
    return t;
}

// The figures of the whole run, one column.
Table<Results> RunTable(const Results& r)
{
    // There is one column, r itself, so most of the lambdas ignore their argument and read the
    // captured r or shown.
    Table<Results> t("run", {{"this run", &r}});
    const Summary shown = Summarize(r.splash.shownMs);
    // One start without a splash misses the goal however fast the others were: a max of 350 ms
    // with 1 failure is "missed".
    auto splash = [&](const Results& run, double max) { return run.splash.failures == 0 && max <= 400; };
    // A soak fills projectIdle too, so measured alone does not tell an ordinary loop run from a
    // soak.
    const bool loops = r.projectIdle.measured && !r.soakGames;
    // v is worked out before the call even when there is false, so it must be an expression that
    // can be computed without a measurement, such as a plain field or a difference. A count passed
    // as there, like soakGames, means "more than none".
    auto when = [](bool there, double v) { return there ? Cell(v) : std::nullopt; };
    t.Add("wake_cost_us", "a bare thread's wake-up (us of CPU)", 1, [&](auto&) { return when(loops, r.wakeCost.microsecondsPerWake); });
    t.Add("wake_cost_pct", "  at one every 11 ms (% of a core)", 3, [&](auto&) { return when(loops, 100 * r.wakeCost.cores); });
    t.Add("audio_period_ms", "this process: a mixed buffer every (ms)", 2, [&](auto&) { return when(loops, r.audioPeriodMs); });
    auto menu = [&](auto&) { return r.menu.measured; };
    auto splashed = [&](auto&) { return shown.count || r.splash.failures; };
    t.Add("menu_cpu_pct", "this process at the menu (% of a core)", 4, [&](auto&) { return when(r.menu.measured, 100 * r.menu.processCores); },
          "< 0.05 %", AtMost(0.05), menu);
    t.Add("menu_no_audio_thread", "  no audio thread (1 = none)", 0, [&](auto&) { return when(r.menu.measured, !r.menu.audioThread); },
          "none", Yes(), menu);
    t.Add("splash_median_ms", "splash on the screen, median (ms)", 1, [&](auto&) { return Of(shown, &Summary::median); });
    t.Add("splash_max_ms", "splash on the screen, max (ms)", 1, [&](auto&) { return Of(shown, &Summary::max); },
          "<= 400 ms, every start", splash, splashed);
    t.Add("splash_mapped_ms", "splash mapped, median (ms)", 1, [&](auto&) { return Of(Summarize(r.splash.mappedMs), &Summary::median); });
    // Shown only when some start was timed or failed, so that a 0 means every start had its splash
    // and not that none was tried.
    t.Add("splash_failures", "  starts without a splash", 0, [&](auto& run) { return when(splashed(run), r.splash.failures); });
    t.Add("soak_rss_first_mb", "soak: VmRSS after the first game (MB)", 1, [&](auto&) { return when(r.soakGames, r.residentAfterFirstMb); });
    t.Add("soak_rss_last_mb", "  after the last (MB)", 1, [&](auto&) { return when(r.soakGames, r.residentAfterLastMb); });
    // The figure keeps its sign but the goal takes its size: a drop from 80 to 74 MB shows -6.0
    // and misses the 5 MB as a growth of 6 would.
    t.Add("soak_rss_growth_mb", "  the last - the first (MB)", 1,
          [&](auto&) { return when(r.soakGames, r.residentAfterLastMb - r.residentAfterFirstMb); }, "within 5 MB",
          [](auto&, double v) { return std::fabs(v) <= 5; }, [&](auto&) { return r.soakGames > 0; });
    return t;
}

} // namespace

// Prints each section as its table is built and gathers the JSON alongside, since the BENCH line
// comes last and needs the figures and verdicts of all the tables.
void PrintReport(const Results& r, std::FILE* out)
{
    std::fprintf(out, "\nZUBI benchmark, %s run: private Xvfb %s under openbox, strike sound assets/beat.wav\n"
                      "machine: %d cores, %s; load average %s before, %s after; loaded = %d spinning processes (%.2f cores)\n",
                 r.mode.c_str(), r.display.c_str(), r.cores, r.cpuModel.c_str(), r.loadBefore.c_str(),
                 r.loadAfter.c_str(), r.loadProcesses, r.loadCores);
    // Kept apart because each table adds to both, while the verdicts must end up together in one
    // object after the figures.
    std::string goals, json;
    // The values are JSON text already: strings are quoted here, and cores goes in as a bare
    // number. The first pair is spelled out so that the braced ones after it take its type.
    for (const auto& [name, value] : {std::pair{"mode", Quoted(r.mode)}, {"cores", std::to_string(r.cores)},
                                      {"cpu_model", Quoted(r.cpuModel)}, {"load_before", Quoted(r.loadBefore)},
                                      {"load_after", Quoted(r.loadAfter)}})
        Append(json, Quoted(name) + ":" + value);
    // The loop section depends on projectIdle alone; the other three variants may be missing and
    // then show "-" in their columns.
    if (r.projectIdle.measured) {
        const Table<LoopFigures> loops = LoopTable(r);
        loops.Print(out, r.soakGames ? "The soak: whole games in one window of this process, a press every 20 ms:"
                                     : "The loop: the main window in this process at level 3, SDL's disk driver, presses by XTest:");
        Append(json, loops.Json(goals));
        std::fprintf(out, "CPU by thread (%% of a core):\n");
        for (const auto& [name, l] : {std::pair{"project idle", &r.projectIdle}, {"project loaded", &r.projectLoaded},
                                      {"spinning idle", &r.spinIdle}, {"spinning loaded", &r.spinLoaded}})
            if (l->measured)
                std::fprintf(out, "  %-16s %s\n", name, Threads(l->threads, l->wallSeconds).c_str());
        if (r.menu.measured)
            std::fprintf(out, "  at the menu, threads alive: %s\n", Joined(r.menu.alive).c_str());
    }
    if (!r.rows.empty()) {
        const Table<RowFigures> rows = RowTable(r);
        rows.Print(out, "Played as a player: zubi-tataki at level 3, the creatures pressed as they rise:");
        Append(json, rows.Json(goals));
        for (const RowFigures& f : r.rows) {
            // One line for each row: why it could not be measured, or else the server's own name,
            // or "no server".
            std::fprintf(out, "%s: %s\n", f.name.c_str(), !f.measured ? f.why.c_str() : f.onServer ? f.server.c_str() : "no server");
            if (f.measured)
                std::fprintf(out, "  game's threads (%%): %s\n", Threads(f.game, Wall(f)).c_str());
            if (f.measured && f.onServer)
                std::fprintf(out, "  server's threads (%%): %s\n  stream: %s\n  menu: sink %s, threads %s\n",
                             Threads(f.sound, Wall(f)).c_str(), Joined(f.streams).c_str(), f.menu.sinkState.c_str(),
                             Joined(f.menu.alive).c_str());
            // Not tied to f.measured: a row that was played may still have a stall that could not
            // be measured, and its reason is given here.
            for (const StallFigures* s : {&f.resume, &f.start})
                if (!s->why.empty())
                    std::fprintf(out, "  stall across a %s: %s\n", s == &f.resume ? "resume" : "start", s->why.c_str());
        }
        // Without a row on a server the table would have no columns, so it is left out, and
        // "stalled" is then absent from the JSON too.
        if (std::any_of(r.rows.begin(), r.rows.end(), [](const RowFigures& f) { return f.onServer; })) {
            const Table<RowFigures> stalls = StallTable(r);
            stalls.Print(out, "Stalled server: its processes stopped (SIGSTOP) for 10 s across a resume, and across a start:");
            Append(json, stalls.Json(goals));
        }
    }
    // Printed whatever was measured; parts that were not run show "-" and are null in the JSON.
    const Table<Results> run = RunTable(r);
    run.Print(out, "The run:");
    Append(json, run.Json(goals));
    // Must stay on a single line for programs that look for BENCH. json is never empty, as the
    // mode and the machine's data are always in it, so the comma before "goals" is always right. A
    // verdict reads "loops.tick_p99_ms":{"project_idle":"met"}.
    std::fprintf(out, "\nBENCH {%s,\"goals\":{%s}}\n", json.c_str(), goals.c_str());
    // A stream to a file or pipe is usually fully buffered; flushing hands the report over now,
    // not when the process ends.
    std::fflush(out);
}

} // namespace zubi::bench
