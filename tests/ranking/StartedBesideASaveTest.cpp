// StartedBesideASaveTest.cpp: a copy that started while another copy was in the middle of its
// save (stopped there: Ctrl-Z, a debugger) plays on the default table. Its player's new row
// goes into the ranking the files hold by then, never the default table over them. Every
// action waits once for the other copy, on a clock the test hands it.
#include "core/Ports.h"
#include "ranking/CheckRanking.h"
#include "ranking/RankingState.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/SaveNewRows.h"
#include "tests/ranking/CopyMidSave.h"
#include "tests/ranking/PausedClock.h"
#include "tests/ranking/RecordingViews.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>

namespace zubi {
namespace {

using test::TableA;
using test::TableB;

class StartedBesideASave : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::PutPair(dir.Path(), TableB());
        other.emplace(dir.Path());
        ASSERT_TRUE(other->Holding());
        const LoadResult load = LoadRanking(dir.Path(), ranking.Table, LockDeadline(clock));
        ranking.TableStandsIn = StandsInForTheFiles(load);
        ASSERT_TRUE(ranking.TableStandsIn);
        ASSERT_EQ(ranking.Table, DefaultTable());
        ASSERT_EQ(clock.Waited(), LockWait) << "the start waits once, for the folder and the files";
    }
    // The other copy's save of A ends.
    void OtherCopyFinishes()
    {
        test::PutPair(dir.Path(), TableA());
        other->Finish();
    }
    // A game of the level ends with the score, ranks in on the table in memory and the
    // player commits the name.
    SaveResult RankInAndCommit(int level, int16_t score, const char* name)
    {
        const FinishedGame game{*LevelFromNumber(level), score, 0, 0};
        test::RecordingViews views(ranking);
        CheckRanking(game, ranking, views);
        EXPECT_EQ(views.Calls, std::vector<std::string>{"ShowRankIn"}) << "on the default table";
        ranking.Entry.EntryName = name;
        return CommitName(ranking, game.level, dir.Path(), LockDeadline(clock));
    }
    RankingTable OnDisk()
    {
        RankingTable table;
        EXPECT_TRUE(LoadRanking(dir.Path(), table).Unread.empty());
        return table;
    }

    test::TempDir dir{"/tmp"};
    test::PausedClock clock;
    std::optional<test::CopyMidSave> other;
    RankingState ranking;
};

// A: level 2 holds 1010..1019 from rank 0 down (the table is never sorted).
TEST_F(StartedBesideASave, TheNewRowIsPlacedAmongTheRankingTheOtherCopySaved)
{
    OtherCopyFinishes();
    ASSERT_TRUE(RankInAndCommit(2, 1015, "NEW").Saved);

    RankingTable expected = TableA();
    InsertRow(expected, 1, 0, 1015, "NEW");
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_EQ(ranking.Table, expected) << "what the ranking view shows next";
    EXPECT_FALSE(ranking.TableStandsIn);
}

TEST_F(StartedBesideASave, WhileTheOtherCopyStillSavesNothingIsWrittenAndTheRetryPlacesTheRow)
{
    const std::string scores = test::ReadBytes(dir / ScoreFileName);
    const std::string names = test::ReadBytes(dir / NameFileName);

    const SaveResult said = RankInAndCommit(1, 1900, "NEW");
    EXPECT_FALSE(said.Saved);
    EXPECT_EQ(said.Error, AnotherCopySaving);
    EXPECT_EQ(clock.Waited(), LockWait);
    EXPECT_EQ(test::ReadBytes(dir / ScoreFileName), scores);
    EXPECT_EQ(test::ReadBytes(dir / NameFileName), names);
    EXPECT_TRUE(ranking.TableStandsIn);

    OtherCopyFinishes();
    ASSERT_TRUE(SaveNewRows(ranking, dir.Path(), LockDeadline(clock)).Saved);
    EXPECT_EQ(clock.Waited().count(), 0) << "nothing to wait for";
    RankingTable expected = TableA();
    InsertRow(expected, 0, 0, 1900, "NEW");
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(StartedBesideASave, ARowTheSavedRankingDoesNotTakeLeavesItAsItWas)
{
    OtherCopyFinishes();
    const std::string names = test::ReadBytes(dir / NameFileName);
    const SaveResult said = RankInAndCommit(3, 300, "LOW");
    ASSERT_TRUE(said.Saved) << "300 ranks in on the default table, not on A";
    ASSERT_EQ(said.NotRanked.size(), 1u) << "the player must be told the row was not written";
    EXPECT_EQ(said.NotRanked[0].Score, 300);
    EXPECT_EQ(said.NotRanked[0].Name, "LOW");
    EXPECT_EQ(test::ReadBytes(dir / NameFileName), names);
    EXPECT_EQ(OnDisk(), TableA());
    EXPECT_EQ(ranking.Table, TableA());
    EXPECT_TRUE(ranking.Unsaved.empty());
}

TEST_F(StartedBesideASave, TheFilesAreReadAgainOnceTheOtherCopyHasSaved)
{
    ReadAgainIfStandingIn(dir.Path(), ranking, LockDeadline(clock));
    EXPECT_TRUE(ranking.TableStandsIn) << "still saving";
    EXPECT_EQ(ranking.Table, DefaultTable());
    EXPECT_EQ(clock.Waited(), LockWait);

    OtherCopyFinishes();
    ReadAgainIfStandingIn(dir.Path(), ranking, LockDeadline(clock));
    EXPECT_FALSE(ranking.TableStandsIn);
    EXPECT_EQ(ranking.Table, TableA());
}

// The game's end (the stand-in table read again) and the commit of the name, as one action
// of the player's beside a copy that stays stopped: one wait of LockWait in all, not one for
// the read and another for the save.
TEST_F(StartedBesideASave, AReadAgainAndASaveInOneActionWaitOnce)
{
    const LockDeadline deadline(clock);
    ReadAgainIfStandingIn(dir.Path(), ranking, deadline);
    ranking.Unsaved.push_back({0, 1900, "NEW"});
    EXPECT_EQ(SaveNewRows(ranking, dir.Path(), deadline).Error, AnotherCopySaving);
    EXPECT_EQ(clock.Waited(), LockWait);
}

} // namespace
} // namespace zubi
