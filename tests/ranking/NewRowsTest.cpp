// NewRowsTest.cpp: new rows placed among a table as a finished game is placed.
#include "ranking/CheckRanking.h"
#include "ranking/NewRows.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Each case places a batch of rows on a fresh default table and checks what is left. PlaceRows
// changes the table it is given and hands back the rows that found no place, in the order they
// came. The body compares level 1's ten scores and the returned names, then looks at the next
// level for stray changes. Levels count from 0 here, so RankScore[0] is level 1.
struct PlaceCase {
    const char* rule;
    std::vector<NewRow> rows;
    std::vector<int16_t> level1;   // level 1's scores after
    // Only new rows are listed: the default 200 pushed off in the first case is not.
    std::vector<std::string> notRanked;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.rule; }

class PlaceRowsOnTheDefaultTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRowsOnTheDefaultTable, KeepsEveryOtherRowBarTheOnePushedOff)
{
    RankingTable table = DefaultTable();
    const std::vector<NewRow> notRanked = PlaceRows(table, GetParam().rows);
    EXPECT_EQ(std::vector<int16_t>(table.RankScore[0].begin(), table.RankScore[0].end()), GetParam().level1);
    std::vector<std::string> names;
    for (const NewRow& row : notRanked)
        names.push_back(row.Name);
    EXPECT_EQ(names, GetParam().notRanked);
    EXPECT_EQ(table.RankScore[1], DefaultTable().RankScore[1]) << "another level changed";
}

// In the pushed-off case A's 2500 drives out the 200, so the lowest score becomes 400. B's 201 and
// C's 210 would each have beaten 200, but now neither ranks.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceRowsOnTheDefaultTable,
    ::testing::Values(
        PlaceCase{"one row at its rank", {{0, 1500, "A"}}, {2000, 1800, 1600, 1500, 1400, 1200, 1000, 800, 600, 400}, {}},
        PlaceCase{"a tie goes below", {{0, 1400, "A"}}, {2000, 1800, 1600, 1400, 1400, 1200, 1000, 800, 600, 400}, {}},
        PlaceCase{"rows in the order they ranked", {{0, 1300, "B"}, {0, 1500, "A"}},
                  {2000, 1800, 1600, 1500, 1400, 1300, 1200, 1000, 800, 600}, {}},
        PlaceCase{"one the table no longer takes", {{0, 200, "LOW"}}, {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200},
                  {"LOW"}},
        PlaceCase{"one pushed off by the one before", {{0, 2500, "A"}, {0, 201, "B"}, {0, 210, "C"}},
                  {2500, 2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400}, {"B", "C"}},
        PlaceCase{"one of no level", {{3, 5000, "X"}, {-1, 5000, "Y"}}, {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200},
                  {"X", "Y"}}),
    test::NamedBy(&PlaceCase::rule));

} // namespace
} // namespace zubi
