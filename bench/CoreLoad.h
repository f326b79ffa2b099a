// CoreLoad.h: keeps all cores but one busy with spinning child processes, so that the game's
// loop competes for the last one; being other processes, their CPU never counts as the game's.
#pragma once

#include <sys/types.h>
#include <vector>

namespace zubi::bench {

class CoreLoad {
public:
    explicit CoreLoad(int processes);
    ~CoreLoad(); // kills and reaps them
    CoreLoad(const CoreLoad&) = delete;
    CoreLoad& operator=(const CoreLoad&) = delete;

    const std::vector<pid_t>& Processes() const { return pids_; }

private:
    std::vector<pid_t> pids_;
};

} // namespace zubi::bench
