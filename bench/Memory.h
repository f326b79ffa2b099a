// Memory.h: this process's resident memory as the kernel reports it in /proc/self/status.
#pragma once

namespace zubi::bench {

// VmRSS and VmHWM in MB (2^20 bytes); negative when they cannot be read.
double ResidentMb();
double PeakResidentMb();

// Lowers VmHWM to the present VmRSS, so that the next reading is the peak from now on.
// False where the kernel does not allow it: the peak then covers the whole process.
bool ResetPeakResident();

} // namespace zubi::bench
