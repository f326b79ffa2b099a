// Stats.cpp: sorting once and reading the ranks.
#include "bench/Stats.h"

#include <algorithm>
#include <cmath>

namespace zubi::bench {

Summary Summarize(std::vector<double> samples)
{
    Summary s;
    s.count = samples.size();
    // front(), back() and the median's indexes all need at least one sample.
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    s.min = samples.front();
    s.max = samples.back();
    s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Below 100 samples the rank rounds up to n, so p99 is the maximum: 50 samples give ceil(49.5)
    // = 50, index 49.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99 = samples[std::max<std::size_t>(rank, 1) - 1];
    return s;
}

} // namespace zubi::bench
