// CheckRankingTest.cpp: where a finished game's score lands, and what RankIn leaves.
#include "core/Ports.h"
#include "ranking/CheckRanking.h"
#include "ranking/RankingState.h"
#include "RecordingViews.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace zubi {
namespace {

// Runs finished games through CheckRanking and RankIn on an in-memory RankingState and checks
// which view call follows and how the rows shift. The parameterised cases and the two plain tests
// go through CheckRanking, which has to find the row from the score. The RankInTest fixture calls
// RankIn directly with a chosen row, so the shifting and the entry reset are checked apart from
// that search. RecordingViews is built on the same state the call changes, and its record shows
// what a view could see at the moment it was called.
struct Placement {
    int16_t score;
    int expectedRank; // -1: the result view, no rank-in
};
// GoogleTest finds this overload by argument-dependent lookup and prints the score in failure
// messages instead of the struct's raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << "score " << p.score; }

class CheckRankingAgainstDefault : public ::testing::TestWithParam<std::tuple<int, Placement>> {};

// Against 2000, 1800, ... 200 a score must beat a stored one strictly to take its place.
TEST_P(CheckRankingAgainstDefault, PlacesTheScoreBelowEqualOnes)
{
    const auto [level, placement] = GetParam();
    RankingState ranking;
    ranking.Table = DefaultTable();
    const FinishedGame game{*LevelFromNumber(level), placement.score, 10, 3};
    test::RecordingViews views(ranking);

    CheckRanking(game, ranking, views);

    // Fatal on purpose: Calls[0] is read below and needs an entry to exist.
    ASSERT_EQ(views.Calls.size(), 1u);
    EXPECT_EQ(views.GameAtLastCall.level, game.level) << "the view is handed the game";
    EXPECT_EQ(views.GameAtLastCall.clicks, 10);
    // Leaves before expectedRank is used as an index, since -1 would read outside the rows.
    if (placement.expectedRank < 0) {
        EXPECT_EQ(views.Calls[0], "ShowResult");
        EXPECT_EQ(ranking.Table, DefaultTable()) << "a score that does not enter changes nothing";
        return;
    }
    EXPECT_EQ(views.Calls[0], "ShowRankIn");
    // Level numbers run from 1 to 3 while the table's rows start at 0, so level 3 is row 2.
    const auto& scores = views.SeenAtLastCall.Table.RankScore[level - 1];
    const auto& names = views.SeenAtLastCall.Table.RankName[level - 1];
    EXPECT_EQ(scores[placement.expectedRank], placement.score);
    EXPECT_EQ(names[placement.expectedRank], "************");
    EXPECT_EQ(views.SeenAtLastCall.Entry.EntryRank, placement.expectedRank);
}

// Three levels times six placements give 18 cases. 200 only ties the last default score and stays
// out, while 201 beats it and takes index 9; 2000 ties the first and lands at index 1, and 2001
// takes index 0.
INSTANTIATE_TEST_SUITE_P(EveryLevel, CheckRankingAgainstDefault,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Values(Placement{200, -1}, Placement{201, 9},
                                                              Placement{2000, 1}, Placement{2001, 0},
                                                              Placement{0, -1}, Placement{-5, -1})),
                         [](const auto& info) {
                             const int level = std::get<0>(info.param);
                             return test::Named("Level", level, "Score", std::get<1>(info.param).score);
                         });

TEST(CheckRanking, ATieWithSeveralEqualScoresGoesBelowAllOfThem)
{
    RankingState ranking;
    ranking.Table.RankScore[1] = {900, 500, 500, 500, 100, 0, 0, 0, 0, 0};
    const FinishedGame game{Level::Middle, 500, 0, 0};
    test::RecordingViews views(ranking);

    CheckRanking(game, ranking, views);

    // The new 500 takes index 4, below the three at 1 to 3; 100 moves from 4 to 5 and one trailing
    // 0 drops off.
    const std::array<int16_t, 10> expected = {900, 500, 500, 500, 500, 100, 0, 0, 0, 0};
    EXPECT_EQ(ranking.Table.RankScore[1], expected);
    EXPECT_EQ(ranking.Entry.EntryRank, 4);
}

TEST(CheckRanking, OnlyTheGamesLevelChanges)
{
    RankingState ranking;
    ranking.Table = DefaultTable();
    const FinishedGame game{Level::Top, 5000, 0, 0};
    test::RecordingViews views(ranking);

    CheckRanking(game, ranking, views);

    EXPECT_EQ(ranking.Table.RankScore[0], DefaultTable().RankScore[0]);
    EXPECT_EQ(ranking.Table.RankScore[1], DefaultTable().RankScore[1]);
    EXPECT_EQ(ranking.Table.RankScore[2][0], 5000);
}

// "n0", "n1", ...: appended, not "n" + std::to_string(r), on which GCC 12 at -O3 gives a
// false -Wrestrict warning from inside std::string.
std::string RowName(int r)
{
    std::string name = "n";
    name += std::to_string(r);
    return name;
}

// A fixture with a table whose rows are told apart by their names.
class RankInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int r = 0; r < RankCount; ++r) {
            ranking.Table.RankScore[0][r] = static_cast<int16_t>(100 - r);
            ranking.Table.RankName[0][r] = RowName(r);
        }
        // Stale values in all three fields, so a reset that misses one shows up.
        ranking.Entry = {7, "OLDNAME", 7};
    }
    RankingState ranking;
    const FinishedGame game{Level::First, 1000, 0, 0};
    // Declared after ranking because members are initialised in that order and this one is built
    // from it.
    test::RecordingViews views{ranking};
};

TEST_F(RankInTest, AtRankZeroMovesEveryRowDownAndDropsTheLast)
{
    RankIn(0, game, ranking, views);

    EXPECT_EQ(ranking.Table.RankName[0][0], "************");
    EXPECT_EQ(ranking.Table.RankScore[0][0], 1000);
    // Row 1 now holds n0 with 100 and row 9 holds n8 with 92; the old n9 with 91 is gone.
    for (int r = 1; r < RankCount; ++r) {
        EXPECT_EQ(ranking.Table.RankName[0][r], RowName(r - 1));
        EXPECT_EQ(ranking.Table.RankScore[0][r], 100 - (r - 1));
    }
}

TEST_F(RankInTest, AtRankNineReplacesOnlyTheLastRow)
{
    // 1000 would beat every row here, yet it must land at 9: the rank passed in decides, not the
    // score.
    RankIn(9, game, ranking, views);

    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(ranking.Table.RankName[0][r], RowName(r));
    EXPECT_EQ(ranking.Table.RankName[0][9], "************");
    EXPECT_EQ(ranking.Table.RankScore[0][9], 1000);
}

TEST_F(RankInTest, ResetsTheEntryBeforeTheWindowOpens)
{
    RankIn(3, game, ranking, views);

    ASSERT_EQ(views.Calls, std::vector<std::string>{"ShowRankIn"});
    EXPECT_EQ(views.SeenAtLastCall.Entry.EntryRank, 3);
    EXPECT_EQ(views.SeenAtLastCall.Entry.EntryName, "");
    EXPECT_EQ(views.SeenAtLastCall.Entry.EntryLen, 0);
}

} // namespace
} // namespace zubi
