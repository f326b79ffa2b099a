// Stats.h: the median, 99th percentile and extremes of a set of measured samples.
#pragma once

#include <cstddef>
#include <vector>

namespace zubi::bench {

struct Summary {
    std::size_t count = 0; // 0: nothing was measured, and the other fields mean nothing
    double median = 0;
    double p99 = 0;
    double min = 0;
    double max = 0;
};

// Percentiles by nearest rank, so that every figure is one of the measured samples; the median
// of an even count is the mean of the middle two.
Summary Summarize(std::vector<double> samples);

} // namespace zubi::bench
