// RankGradeTest.cpp: the grade bands at both edges of every band, for each level.
#include "ranking/RankGrade.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Checks the grade given to a score at each level by asking for the scores on either side of every
// band's edge. One parameterized body serves three suites, one per level, and turns the case's
// level number into a level before asking for the grade. A last test covers numbers that are not
// levels.
struct GradeCase {
    int level;
    int16_t score;
    const char* grade;
};
void PrintTo(const GradeCase& c, std::ostream* os) { *os << "level " << c.level << " score " << c.score; }

class RankGradeBands : public ::testing::TestWithParam<GradeCase> {};

TEST_P(RankGradeBands, GivesTheBandHoldingTheScore)
{
    const GradeCase c = GetParam();
    // LevelFromNumber gives nothing for a number outside 1 to 3 and the result is dereferenced
    // directly, so a case must name a real level.
    EXPECT_EQ(RankGrade(c.score, *LevelFromNumber(c.level)), c.grade) << "level " << c.level << " score " << c.score;
}

// Bands start a thousand apart from 3000 (level 1), 2500 (level 2) and 2000 (level 3).
// Level1Score2999.
std::string GradeName(const ::testing::TestParamInfo<GradeCase>& info)
{
    // Level and score together keep the names apart within a suite, as gtest requires. Two cases
    // with the same pair would clash.
    return test::Named("Level", info.param.level, "Score", info.param.score);
}

// A band includes its lower edge: 3999 is still 上 and 4000 is 超. Below 3000, negative scores
// included, the grade is 並, and from 7000 up to the largest 16-bit score it stays 滅.
INSTANTIATE_TEST_SUITE_P(Level1, RankGradeBands,
                         ::testing::Values(GradeCase{1, -32768, "並"}, GradeCase{1, -5, "並"}, GradeCase{1, 2999, "並"},
                                           GradeCase{1, 3000, "上"}, GradeCase{1, 3999, "上"},
                                           GradeCase{1, 4000, "超"}, GradeCase{1, 4999, "超"},
                                           GradeCase{1, 5000, "激"}, GradeCase{1, 5999, "激"},
                                           GradeCase{1, 6000, "絶"}, GradeCase{1, 6999, "絶"},
                                           GradeCase{1, 7000, "滅"}, GradeCase{1, 32767, "滅"}),
                         GradeName);
// Each edge is 500 lower than at level 1, so 5500 is 絶 here but 激 there.
INSTANTIATE_TEST_SUITE_P(Level2, RankGradeBands,
                         ::testing::Values(GradeCase{2, -5, "並"}, GradeCase{2, 2499, "並"},
                                           GradeCase{2, 2500, "上"}, GradeCase{2, 3499, "上"},
                                           GradeCase{2, 3500, "超"}, GradeCase{2, 4499, "超"},
                                           GradeCase{2, 4500, "激"}, GradeCase{2, 5499, "激"},
                                           GradeCase{2, 5500, "絶"}, GradeCase{2, 6499, "絶"},
                                           GradeCase{2, 6500, "滅"}, GradeCase{2, 32767, "滅"}),
                         GradeName);
// Another 500 lower: 2000 already earns 上, while at the other two levels it is 並.
INSTANTIATE_TEST_SUITE_P(Level3, RankGradeBands,
                         ::testing::Values(GradeCase{3, -5, "並"}, GradeCase{3, 1999, "並"},
                                           GradeCase{3, 2000, "上"}, GradeCase{3, 2999, "上"},
                                           GradeCase{3, 3000, "超"}, GradeCase{3, 3999, "超"},
                                           GradeCase{3, 4000, "激"}, GradeCase{3, 4999, "激"},
                                           GradeCase{3, 5000, "絶"}, GradeCase{3, 5999, "絶"},
                                           GradeCase{3, 6000, "滅"}, GradeCase{3, 32767, "滅"}),
                         GradeName);
// Only levels 1..3 have bands: any other number is no level, so it has no grade to ask for.
TEST(RankGradeBands, NoOtherNumberIsALevel)
{
    // 0 and 4 lie just outside the range, and 255 is what -1 becomes in an unsigned byte.
    for (const int number : {0, 4, -1, 255})
        EXPECT_FALSE(LevelFromNumber(number)) << number;
}

} // namespace
} // namespace zubi
