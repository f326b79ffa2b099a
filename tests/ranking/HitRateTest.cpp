// HitRateTest.cpp: the hit rate, whose single-precision rounding shows in the result.
#include "core/Ports.h"
#include "ranking/HitRate.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Feeds pairs of hits and clicks to HitRate and compares the result with a fixed whole percentage,
// where the fraction is dropped and zero clicks give 0, even with 5 hits.
struct RateCase {
    int16_t hits;
    int16_t clicks;
    int16_t rate;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in RateCase's namespace;
// without it a failing case prints as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.hits << " of " << c.clicks; }

class HitRateCases : public ::testing::TestWithParam<RateCase> {};

TEST_P(HitRateCases, IsTheTruncatedSinglePrecisionPercentage)
{
    // Only hits and clicks are filled in, so the expected rates hold only while HitRate depends on
    // nothing else in the game.
    FinishedGame game;
    game.hits = GetParam().hits;
    game.clicks = GetParam().clicks;
    EXPECT_EQ(HitRate(game), GetParam().rate) << GetParam().hits << " of " << GetParam().clicks;
}

// 29/100 and 53/100 are where double precision would give 28 and 53.
INSTANTIATE_TEST_SUITE_P(Rates, HitRateCases,
                         ::testing::Values(RateCase{0, 0, 0}, RateCase{5, 0, 0}, RateCase{1, 3, 33},
                                           RateCase{29, 100, 29}, RateCase{53, 100, 52}, RateCase{7, 7, 100},
                                           RateCase{0, 9, 0}, RateCase{200, 200, 100}),
                         [](const auto& info) { return test::Named(info.param.hits, "Of", info.param.clicks); });

} // namespace
} // namespace zubi
