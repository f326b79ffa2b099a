// Machine.cpp: the affinity mask, and /proc/cpuinfo.
#include "bench/Machine.h"

#include <fstream>
#include <sched.h>
#include <unistd.h>

namespace zubi::bench {

// Asks the system for the usable cores and the processor's name. The core count falls back to the
// processors online when the affinity mask cannot be read, the name to "unknown" when no line
// matches.
int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

std::string CpuModel()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "unknown";
}

} // namespace zubi::bench
