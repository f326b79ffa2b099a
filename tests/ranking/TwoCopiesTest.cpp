// TwoCopiesTest.cpp: two copies of the game in one folder, each ranking a player in. In
// either order, and with one copy stopped before any file call of its save while the other
// ranks in and retries, both rows end in the files; a row left for the next save lands there.
#include "ranking/CheckRanking.h"
#include "ranking/store/RankFiles.h"
#include "tests/ranking/CopyMidSave.h"
#include "tests/ranking/EachCall.h"
#include "tests/ranking/GameCopy.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using test::GameCopy;

// One kind of folder the two copies share.
struct SharedFolder {
    const char* what;
    bool takesNewFiles; // false: the player's files in a folder he may not create in (saved in place)
};
void PrintTo(const SharedFolder& f, std::ostream* os) { *os << f.what; }

const SharedFolder Folders[] = {{"Journal", true}, {"InPlace", false}};

// The default table with ALICE's 1500 and BOB's 1300 placed at level 1: ranks 3 and 5.
RankingTable BothRows()
{
    RankingTable table = DefaultTable();
    InsertRow(table, 0, 3, 1500, "ALICE");
    InsertRow(table, 0, 5, 1300, "BOB");
    return table;
}

// Level 1's rows as "score name" lines, for a readable failure.
std::string Level1(const RankingTable& table)
{
    std::string text;
    for (int rank = 0; rank < RankCount; ++rank)
        text += std::to_string(table.RankScore[0][rank]) + " " + table.RankName[0][rank] + "\n";
    return text;
}

class TwoCopies : public ::testing::TestWithParam<SharedFolder> {
protected:
    void SetUp() override { Fresh(); }
    // The default pair, as every copy's first start leaves it.
    void Fresh()
    {
        ::chmod(dir.Path().c_str(), 0777);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry.path());
        test::PutPair(dir.Path(), DefaultTable());
        ::chmod(dir.Path().c_str(), GetParam().takesNewFiles ? 0777 : 0555);
    }
    RankingTable OnDisk()
    {
        RankingTable table;
        EXPECT_TRUE(LoadRanking(dir.Path(), table).Unread.empty());
        return table;
    }
    // Skips a root run that cannot become the player: the folder would take new files.
    bool CannotSetUp(const GameCopy& copy) { return !copy.SetUp(); }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
};

TEST_P(TwoCopies, BothStartedEachRankInKeepsTheOthersRowWhicheverSavesFirst)
{
    for (const bool aliceFirst : {true, false}) {
        Fresh();
        GameCopy alice(dir.Path(), true), bob(dir.Path(), true);
        ASSERT_EQ(alice.Do("load"), "read");
        if (CannotSetUp(alice))
            GTEST_SKIP() << "cannot drop root privileges here";
        ASSERT_EQ(bob.Do("load"), "read");
        GameCopy& first = aliceFirst ? alice : bob;
        GameCopy& second = aliceFirst ? bob : alice;
        EXPECT_EQ(first.Do(aliceFirst ? "game 1 1500 ALICE" : "game 1 1300 BOB"), "saved");
        EXPECT_EQ(second.Do(aliceFirst ? "game 1 1300 BOB" : "game 1 1500 ALICE"), "saved");
        EXPECT_EQ(Level1(OnDisk()), Level1(BothRows())) << (aliceFirst ? "ALICE" : "BOB") << " saved first";
        EXPECT_EQ(OnDisk(), BothRows());
    }
}

// What ALICE's copy does while it is stopped, and what the files must hold in the end: BOB's
// row saved before her step or retried after it.
struct AliceStep {
    const char* step;
    RankingTable bobFirst; // BOB saved while she had not yet taken the folder
    RankingTable bobAfter; // BOB was told she was saving and retried once she had gone on
    int journalCalls;      // fewer stops than this: calls of her step were missed
    int inPlaceCalls;
};

RankingTable DefaultWithBob()
{
    RankingTable table = DefaultTable();
    InsertRow(table, 0, 4, 1300, "BOB");
    return table;
}

// ALICE's copy stopped (Ctrl-Z, a debugger, slow storage) before each file call of its save,
// or of a reset, in turn. BOB's copy, started before it or while it is stopped, ranks in
// meanwhile; told that another copy is saving, the player presses 再試行 once ALICE's copy has
// gone on. A save keeps both rows; a reset clears what was saved before it, never a row
// saved after it.
TEST_P(TwoCopies, ACopyStoppedAtAnyFileCallOfItsSaveOrResetLosesNoRowSavedAfterIt)
{
    const AliceStep steps[] = {{"game 1 1500 ALICE", BothRows(), BothRows(), 35, 30},
                               {"reset", DefaultTable(), DefaultWithBob(), 20, 15}};
    for (const AliceStep& alicesStep : steps) {
        for (const bool bobStartsFirst : {true, false}) {
            const auto stops = test::AtEachCall([&](int n, std::optional<std::string>& call) {
                Fresh();
                GameCopy alice(dir.Path(), true), bob(dir.Path(), true);
                ASSERT_EQ(alice.Do("load"), "read");
                if (CannotSetUp(alice))
                    GTEST_SKIP() << "cannot drop root privileges here";
                if (bobStartsFirst) {
                    ASSERT_EQ(bob.Do("load"), "read");
                }
                call = alice.StopAt(n, alicesStep.step);
                if (!call) {
                    EXPECT_EQ(alice.Resume(), "saved");
                    return;
                }
                const std::string when = std::string(alicesStep.step) + " stopped before call " + std::to_string(n) +
                                         " (" + *call + ")" + (bobStartsFirst ? "" : ", BOB started then");
                if (!bobStartsFirst)
                    bob.Do("load");
                const std::string bobTold = bob.Do("game 1 1300 BOB");
                EXPECT_TRUE(bobTold == "saved" || bobTold == "busy") << when << ": " << bobTold;
                EXPECT_EQ(alice.Resume(), "saved") << when;
                if (bobTold == "busy") {
                    EXPECT_EQ(bob.Do("retry"), "saved") << when;
                }
                const RankingTable& expected = bobTold == "busy" ? alicesStep.bobAfter : alicesStep.bobFirst;
                EXPECT_EQ(Level1(OnDisk()), Level1(expected)) << when;
            });
            if (!stops)
                return;
            EXPECT_GT(*stops, GetParam().takesNewFiles ? alicesStep.journalCalls : alicesStep.inPlaceCalls)
                << alicesStep.step << ": fewer file calls than it makes";
        }
    }
}

// The warning's OK instead of 再試行: the row waits in memory, and the next game's save
// writes it with its own, among what the other copy saved meanwhile.
TEST_P(TwoCopies, ARowLeftWhileAnotherCopySavedLandsWithTheNextGame)
{
    GameCopy bob(dir.Path(), true);
    ASSERT_EQ(bob.Do("load"), "read");
    if (CannotSetUp(bob))
        GTEST_SKIP() << "cannot drop root privileges here";
    {
        test::CopyMidSave alice(dir.Path());
        ASSERT_TRUE(alice.Holding());
        EXPECT_EQ(bob.Do("game 1 1300 BOB"), "busy");
        RankingTable aliceSaved = DefaultTable();
        InsertRow(aliceSaved, 0, 3, 1500, "ALICE");
        ::chmod(dir.Path().c_str(), 0777);
        test::PutPair(dir.Path(), aliceSaved);
        ::chmod(dir.Path().c_str(), GetParam().takesNewFiles ? 0777 : 0555);
    }
    EXPECT_EQ(bob.Do("game 1 1100 CAROL"), "saved");
    RankingTable expected = BothRows();
    InsertRow(expected, 0, 7, 1100, "CAROL");
    EXPECT_EQ(Level1(OnDisk()), Level1(expected));
}

// Ten games of the other copy fill level 3 above this copy's score: the save says so and
// leaves the other copy's ranking as it was.
TEST_P(TwoCopies, ARowTheOtherCopysRankingNoLongerTakesIsToldNotSaved)
{
    GameCopy alice(dir.Path(), true), bob(dir.Path(), true);
    ASSERT_EQ(alice.Do("load"), "read");
    if (CannotSetUp(alice))
        GTEST_SKIP() << "cannot drop root privileges here";
    ASSERT_EQ(bob.Do("load"), "read");
    for (int game = 0; game < RankCount; ++game)
        ASSERT_EQ(alice.Do("game 3 " + std::to_string(5000 + game) + " A"), "saved");
    const RankingTable alices = OnDisk();
    EXPECT_EQ(bob.Do("game 3 300 LOW"), "not ranked") << "300 ranks in on the table BOB's copy read";
    EXPECT_EQ(OnDisk(), alices);
}

// Beside a copy that stays in the middle of its save, each action of the player's waits for
// it once: the start, the game's end with its commit (the stand-in table read again, then
// the save), and each 再試行; once the other copy is done the retry saves without a wait.
TEST_P(TwoCopies, BesideACopyMidSaveEachActionWaitsOnce)
{
    GameCopy bob(dir.Path(), true);
    bob.Do("hello");
    if (CannotSetUp(bob))
        GTEST_SKIP() << "cannot drop root privileges here";
    test::CopyMidSave alice(dir.Path());
    ASSERT_TRUE(alice.Holding());
    const std::string full = std::to_string(LockWait.count());
    EXPECT_EQ(bob.Do("load"), "stands in");
    EXPECT_EQ(bob.Do("waited"), full);
    EXPECT_EQ(bob.Do("game 1 1300 BOB"), "busy");
    EXPECT_EQ(bob.Do("waited"), full) << "the read again and the save waited one after the other";
    EXPECT_EQ(bob.Do("retry"), "busy");
    EXPECT_EQ(bob.Do("waited"), full);
    alice.Finish();
    EXPECT_EQ(bob.Do("retry"), "saved");
    EXPECT_EQ(bob.Do("waited"), "0");
    EXPECT_EQ(Level1(OnDisk()), Level1(DefaultWithBob()));
}

INSTANTIATE_TEST_SUITE_P(Folders, TwoCopies, ::testing::ValuesIn(Folders),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace zubi
