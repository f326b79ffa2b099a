// Report.h: the table for people and the one BENCH line for programs, with each goal's verdict.
#pragma once

#include "bench/Results.h"

#include <cstdio>

namespace zubi::bench {

void PrintReport(const Results& r, std::FILE* out);
void PrintSoakReport(const SoakResults& r, std::FILE* out);
// The PulseAudio part alone, as --pulse runs it.
void PrintServerReport(const ServerFigures& pulse, std::FILE* out);

} // namespace zubi::bench
