// Proc.cpp: schedstat's first field is the ns a thread has run; /proc/stat counts in USER_HZ.
#include "bench/Proc.h"

#include "bench/Clock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <unistd.h>

namespace zubi::bench {
namespace {

// Turns /proc readings into CPU seconds, busy cores, megabytes and names. Both meters keep a
// snapshot from Start and subtract it from a fresh reading in Stop, so Start has to come first;
// Stop leaves the snapshot alone and can be called again for a longer span. Thread times are keyed
// by process and thread id while they are read, and merged by name only in the result.
std::string FirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<long long> CpuLine()
{
    std::istringstream fields(FirstLine("/proc/stat"));
    std::string label;
    // The label is dropped so that index 0 is user time, as MachineLoadMeter::Stop expects.
    fields >> label;
    std::vector<long long> v;
    for (long long x = 0; fields >> x;)
        v.push_back(x);
    return v; // user nice system idle iowait irq softirq steal ...
}

} // namespace

double Seconds(const std::vector<ThreadCpu>& threads)
{
    double s = 0;
    for (const ThreadCpu& t : threads)
        s += t.seconds;
    return s;
}

// Names stay unique in the list if they were before: a known name gains the seconds, a new one
// goes to the end, so an earlier sort by time may no longer hold.
void AddTo(std::vector<ThreadCpu>& threads, const ThreadCpu& thread)
{
    for (ThreadCpu& t : threads)
        if (t.name == thread.name) {
            t.seconds += thread.seconds;
            return;
        }
    threads.push_back(thread);
}

ThreadCpuMeter::ThreadCpuMeter(std::vector<pid_t> pids) : pids_(std::move(pids)) {}

std::map<std::string, int64_t> ThreadCpuMeter::Read(std::map<std::string, std::string>* names) const
{
    std::map<std::string, int64_t> times;
    for (pid_t pid : pids_) {
        const std::filesystem::path process = "/proc/" + std::to_string(pid);
        // With several processes the prefix keeps threads of the same name apart; processes that
        // share a name as well are still added together.
        const std::string prefix = pids_.size() > 1 ? FirstLine(process / "comm") + "/" : "";
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(process / "task", error)) {
            const std::string key = std::to_string(pid) + "/" + task.path().filename().string();
            std::ifstream stat(task.path() / "schedstat");
            long long ns = 0;
            // A thread can end between the listing and this read; it is then left out.
            if (!(stat >> ns))
                continue;
            times[key] = ns;
            if (names)
                (*names)[key] = prefix + FirstLine(task.path() / "comm");
        }
    }
    return times;
}

void ThreadCpuMeter::Start()
{
    before_ = Read(nullptr);
}

std::vector<ThreadCpu> ThreadCpuMeter::Stop() const
{
    std::map<std::string, std::string> names;
    std::map<std::string, double> byName;
    for (const auto& [key, ns] : Read(&names)) {
        const auto was = before_.find(key);
        // A thread missing from the snapshot began after Start, so all its time counts; one that
        // ended before Stop is missing from this reading and adds nothing. From 2,000,000,000 to
        // 3,500,000,000 ns gives 1.5 s.
        byName[names[key]] += static_cast<double>(ns - (was == before_.end() ? 0 : was->second)) / 1e9;
    }
    std::vector<ThreadCpu> list;
    for (const auto& [name, seconds] : byName)
        list.push_back({name, seconds});
    std::sort(list.begin(), list.end(), [](const ThreadCpu& a, const ThreadCpu& b) { return a.seconds > b.seconds; });
    return list;
}

std::vector<std::string> ThreadNames(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        names.push_back(FirstLine(task.path() / "comm"));
    std::sort(names.begin(), names.end());
    return names;
}

double StatusMb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The colon keeps a field from matching a longer one that begins alike.
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0; // the kernel writes kB
    return -1;
}

bool ResetPeakResident()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5"; // resets VmHWM to VmRSS
    // The write leaves the buffer only here, so a refusal by the kernel shows in the stream's
    // state after this, not before.
    refs.flush();
    return static_cast<bool>(refs);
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
    // A short or unreadable line leaves both figures at 0.
    if (after.size() < 8 || before_.size() < 8)
        return;
    auto delta = [&](size_t i) { return static_cast<double>(after[i] - before_[i]); };
    // The ticks one core counts in the elapsed time: at 100 a second over 2 s that is 200, so 500
    // busy ticks make 2.5 cores.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK)) * static_cast<double>(NowNs() - startNs_) / 1e9;
    // Idle (3) and iowait (4) are left out; steal (7) is in, so busyCores already contains
    // stealCores.
    busyCores = (delta(0) + delta(1) + delta(2) + delta(5) + delta(6) + delta(7)) / ticks;
    stealCores = delta(7) / ticks;
}

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask can hold fewer cores than are online, as under taskset; the online count
    // is only the fallback.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

std::string CpuModel()
{
    std::ifstream info("/proc/cpuinfo");
    // The first core's entry stands for the whole machine.
    for (std::string line; std::getline(info, line);) {
        const auto colon = line.find(':');
        if (line.rfind("model name", 0) == 0 && colon != std::string::npos)
            return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown";
}

std::string LoadAverage()
{
    std::istringstream fields(FirstLine("/proc/loadavg"));
    std::string one, five, fifteen;
    fields >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace zubi::bench
