// TickPacerTest.cpp: the tick decision on raw counter readings, across the wrap.
#include "core/TickPacer.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {

struct PaceCase {
    uint32_t last;
    uint32_t now;
    bool due;
    uint32_t deadline; // the first reading at which the next tick is due
};

class PaceTable : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceTable, ATickIsDueOnlyMoreThan120MsAfterTheLast)
{
    const auto [last, now, due, deadline] = GetParam();
    EXPECT_EQ(TickDue(ElapsedMs(last, now)), due);
    EXPECT_EQ(NextTickDue(last), deadline);
    EXPECT_TRUE(TickDue(ElapsedMs(last, deadline)));
    EXPECT_FALSE(TickDue(ElapsedMs(last, deadline - 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Readings, PaceTable,
    ::testing::Values(PaceCase{1000, 1000, false, 1121}, PaceCase{1000, 1120, false, 1121},
                      PaceCase{1000, 1121, true, 1121}, PaceCase{1000, 5000, true, 1121},
                      // Across the wrap the difference is taken modulo 2^32.
                      PaceCase{0xFFFFFFF0u, 0x00000068u, false, 0x69u}, PaceCase{0xFFFFFFF0u, 0x00000069u, true, 0x69u},
                      PaceCase{0xFFFFFFFFu, 0u, false, 120u}),
    [](const auto& info) {
        return test::Named("From", info.param.last, "To", info.param.now);
    });

} // namespace zubi
