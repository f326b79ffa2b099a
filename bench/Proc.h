// Proc.h: what /proc tells of processes and of the machine: CPU time by thread from the
// scheduler's nanosecond account, memory, how busy the machine is, what it is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zubi::bench {

struct ThreadCpu {
    std::string name; // the thread's comm; "process/thread" when several processes are metered
    double seconds = 0;
};

double Seconds(const std::vector<ThreadCpu>& threads);
// Adds a thread's seconds to the one of its name, or as a new one.
void AddTo(std::vector<ThreadCpu>& threads, const ThreadCpu& thread);

// CPU of every thread of some processes between Start and Stop; a thread that ended meanwhile
// is not seen, one that started counts whole.
class ThreadCpuMeter {
public:
    explicit ThreadCpuMeter(std::vector<pid_t> pids);
    void Start();
    std::vector<ThreadCpu> Stop() const; // by name, most first

private:
    std::map<std::string, int64_t> Read(std::map<std::string, std::string>* names) const;

    std::vector<pid_t> pids_;
    std::map<std::string, int64_t> before_; // "pid/tid" to ns on CPU
};

// The names of a process's threads alive now.
std::vector<std::string> ThreadNames(pid_t pid);
// A field of /proc/PID/status in MB (VmRSS, VmHWM); -1 when unknown.
double StatusMb(pid_t pid, const char* field);
// Clears this process's VmHWM; false when the kernel does not allow it.
bool ResetPeakResident();

// Cores in use by anyone, and cores stolen by the hypervisor, from /proc/stat.
class MachineLoadMeter {
public:
    void Start();
    void Stop(double& busyCores, double& stealCores) const;

private:
    std::vector<long long> before_;
    int64_t startNs_ = 0;
};

int UsableCores();
std::string CpuModel();
std::string LoadAverage(); // the three figures of /proc/loadavg

} // namespace zubi::bench
