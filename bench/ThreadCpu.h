// ThreadCpu.h: where this process's CPU time goes, thread by thread, from the scheduler's own
// nanosecond account (/proc/self/task/*/schedstat), and how busy the whole machine was.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zubi::bench {

// The benchmark's press thread, named so that its CPU can be told from the game's.
inline constexpr const char* InjectorThreadName = "bench-hand";

struct ThreadCpu {
    std::string name; // the thread's comm, e.g. the audio thread's
    double seconds = 0;
};

class ThreadCpuMeter {
public:
    void Start();
    // CPU seconds since Start by thread name, most first; a thread started in between counts whole.
    std::vector<ThreadCpu> Stop() const;

private:
    std::map<int, int64_t> before_; // tid to ns on CPU
};

// Cores in use by anyone, and cores stolen by the hypervisor, from /proc/stat.
class MachineLoadMeter {
public:
    void Start();
    void Stop(double& busyCores, double& stealCores) const;

private:
    std::vector<long long> before_;
    int64_t startNs_ = 0;
};

} // namespace zubi::bench
