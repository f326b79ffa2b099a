// LoopTally.h: the games of one loop variant in one load condition, added up into its figures.
#pragma once

#include "bench/GameRun.h"
#include "bench/Results.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zubi::bench {

// Pools the measurements of single games into one set of figures. Add appends a game's samples to
// the vectors and its totals to f_; Figures summarizes the pooled samples and turns the sums into
// averages. Figures works on a copy of f_, so it may be called between two Adds without spoiling
// the running sums.
class LoopTally {
public:
    void Add(const GameFigures& g)
    {
        append(tick_, g.tickIntervalMs);
        append(work_, g.tickWorkMs);
        append(late_, g.tickLateMs);
        append(label_, g.labelMs);
        append(strike_, g.strikeBufferMs);
        append(probe_, g.probeLateMs);
        f_.measured = true;
        f_.cpuSeconds += g.cpuSeconds;
        f_.wallSeconds += g.wallSeconds;
        f_.peakResidentMb = std::max(f_.peakResidentMb, g.peakResidentMb);
        f_.games += 1;
        f_.ticks += g.ticks;
        f_.eventSteps += g.eventSteps;
        // Until Figures divides them, these four fields hold core-seconds: 2 cores for 10 s and 4
        // cores for 30 s add up to 140, which over 40 s gives 3.5 cores.
        f_.machineBusyCores += g.machineBusyCores * g.wallSeconds; // weighted, divided below
        f_.stealCores += g.stealCores * g.wallSeconds;
        f_.loadCores += g.loadCores * g.wallSeconds;
        f_.otherCores += g.otherCores * g.wallSeconds;
        // Threads with the same name, in one game or in several, share one entry.
        for (const ThreadCpu& t : g.threads)
            threadSeconds_[t.name] += t.seconds;
        f_.presses += g.presses;
        f_.hits += g.hits;
    }

    LoopFigures Figures() const
    {
        LoopFigures f = f_;
        f.tickMs = Summarize(tick_);
        f.tickWorkMs = Summarize(work_);
        f.tickLateMs = Summarize(late_);
        f.labelMs = Summarize(label_);
        f.strikeBufferMs = Summarize(strike_);
        f.probeLateMs = Summarize(probe_);
        // With no wall time added, the division would be 0/0 and give NaN.
        if (f.wallSeconds > 0) {
            f.machineBusyCores /= f.wallSeconds;
            f.stealCores /= f.wallSeconds;
            f.loadCores /= f.wallSeconds;
            f.otherCores /= f.wallSeconds;
        }
        for (const auto& [name, seconds] : threadSeconds_)
            f.threads.push_back({name, seconds});
        std::sort(f.threads.begin(), f.threads.end(),
                  [](const ThreadCpu& a, const ThreadCpu& b) { return a.seconds > b.seconds; });
        return f;
    }

private:
    static void append(std::vector<double>& to, const std::vector<double>& from)
    {
        to.insert(to.end(), from.begin(), from.end());
    }

    LoopFigures f_;
    std::map<std::string, double> threadSeconds_;
    std::vector<double> tick_, work_, late_, label_, strike_, probe_;
};

} // namespace zubi::bench
