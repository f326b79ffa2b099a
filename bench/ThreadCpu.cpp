// ThreadCpu.cpp: schedstat's first field is the ns a thread has run; /proc/stat counts in USER_HZ.
#include "bench/ThreadCpu.h"

#include "bench/Clock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zubi::bench {
namespace {

// Both meters here work by difference: Start stores a snapshot of running kernel counters, and
// Stop takes a second one and subtracts, so Start has to come first. Stop leaves the stored
// snapshot as it is, so a later Stop measures from the same Start.
std::map<int, int64_t> ThreadTimes(std::map<int, std::string>* names)
{
    std::map<int, int64_t> times;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const int tid = std::atoi(entry.path().filename().c_str());
        std::ifstream stat(entry.path() / "schedstat");
        long long ns = 0;
        // A thread may end between the listing and this read; no number comes out then, and the
        // thread is left out.
        if (!(stat >> ns))
            continue;
        times[tid] = ns;
        if (names) {
            std::ifstream comm(entry.path() / "comm");
            std::getline(comm, (*names)[tid]);
        }
    }
    return times;
}

std::vector<long long> CpuLine()
{
    std::ifstream stat("/proc/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line);
    std::string label;
    // Drops the leading "cpu" label, so that index 0 is the user time.
    fields >> label;
    std::vector<long long> v;
    long long x = 0;
    while (fields >> x)
        v.push_back(x);
    return v; // user nice system idle iowait irq softirq steal ...
}

} // namespace

void ThreadCpuMeter::Start()
{
    before_ = ThreadTimes(nullptr);
}

std::vector<ThreadCpu> ThreadCpuMeter::Stop() const
{
    std::map<int, std::string> names;
    const std::map<int, int64_t> after = ThreadTimes(&names);
    std::map<std::string, double> byName;
    for (const auto& [tid, ns] : after) {
        const auto was = before_.find(tid);
        // Threads that share a name are summed. A tid unknown at Start counts from zero; one that
        // ended before Stop is not in the second snapshot, so its time is not reported.
        byName[names[tid]] += static_cast<double>(ns - (was == before_.end() ? 0 : was->second)) / 1e9;
    }
    std::vector<ThreadCpu> list;
    for (const auto& [name, seconds] : byName)
        list.push_back({name, seconds});
    std::sort(list.begin(), list.end(), [](const ThreadCpu& a, const ThreadCpu& b) { return a.seconds > b.seconds; });
    return list;
}

void MachineLoadMeter::Start()
{
    before_ = CpuLine();
    startNs_ = NowNs();
}

void MachineLoadMeter::Stop(double& busyCores, double& stealCores) const
{
    const std::vector<long long> after = CpuLine();
    busyCores = stealCores = 0;
    if (after.size() < 8 || before_.size() < 8)
        return;
    auto delta = [&](size_t i) { return static_cast<double>(after[i] - before_[i]); };
    const double seconds = static_cast<double>(NowNs() - startNs_) / 1e9;
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Idle and iowait (3 and 4) are left out, while steal is included, so busyCores contains
    // stealCores. With hz 100, 800 busy ticks over 2 s make 4 cores.
    const double busy = delta(0) + delta(1) + delta(2) + delta(5) + delta(6) + delta(7);
    busyCores = busy / hz / seconds;
    stealCores = delta(7) / hz / seconds;
}

} // namespace zubi::bench
