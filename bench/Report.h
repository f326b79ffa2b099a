// Report.h: the tables for people and the one BENCH line for programs, with each goal's verdict.
#pragma once

#include "bench/Results.h"

#include <cstdio>

namespace zubi::bench {

void PrintReport(const Results& r, std::FILE* out);

} // namespace zubi::bench
