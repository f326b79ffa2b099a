// Memory.cpp: the status fields, and clear_refs value 5, which resets the peak.
#include "bench/Memory.h"

#include <fstream>
#include <string>

namespace zubi::bench {
namespace {

double StatusFieldMb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0; // the kernel writes kB
    }
    return -1;
}

} // namespace

double ResidentMb() { return StatusFieldMb("VmRSS"); }

double PeakResidentMb() { return StatusFieldMb("VmHWM"); }

bool ResetPeakResident()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

} // namespace zubi::bench
