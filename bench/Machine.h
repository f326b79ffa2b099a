// Machine.h: what the report says about the machine it ran on.
#pragma once

#include <string>

namespace zubi::bench {

// The cores this process may run on, as nproc counts them.
int UsableCores();
// The first "model name" of /proc/cpuinfo.
std::string CpuModel();

} // namespace zubi::bench
