// CoreLoad.h: keeps all cores but one busy with spinning child processes, so that the game's
// loop competes for the last one; being other processes, their CPU never counts as the game's.
#pragma once

#include <sys/types.h>

#include <vector>

namespace zubi::bench {

class CoreLoad {
public:
    explicit CoreLoad(int processes);
    ~CoreLoad(); // Stop
    CoreLoad(const CoreLoad&) = delete;
    CoreLoad& operator=(const CoreLoad&) = delete;

    int Processes() const { return static_cast<int>(pids_.size()); }
    // CPU seconds the spinners have burnt so far, from the scheduler's account.
    double CpuSeconds() const;
    // Ends and reaps the spinners; then CoresUsed is the CPU they burnt per second of the load.
    void Stop();
    double CoresUsed() const { return coresUsed_; }

private:
    std::vector<pid_t> pids_;
    long long startNs_ = 0;
    double childCpuBefore_ = 0;
    double coresUsed_ = 0;
};

} // namespace zubi::bench
