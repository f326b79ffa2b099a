// RefusedFilesTest.cpp: files a start could not read survive the first save, kept aside
// under names of their own; a journal the player may not remove is never written over a
// later save.
#include "ranking/CheckRanking.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"
#include "tests/ranking/GameCopy.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include "tests/CaseName.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {
namespace {

using Path = std::filesystem::path;
using test::GameCopy;

// A uid no test user has: the owner of another player's file.
constexpr uid_t Stranger = 54321;

std::string JournalOf(const RankingTable& table)
{
    std::string scores;
    EncodeScores(table, scores);
    return EncodeJournal({scores, WriteNames(table)});
}

// The table the two files hold, read from their bytes: a load as root would finish any
// journal first.
RankingTable FilesTable(const Path& dir)
{
    RankingTable table;
    DecodeScores(test::ReadBytes(dir / ScoreFileName), table);
    const auto names = ReadNames(test::ReadBytes(dir / NameFileName));
    for (int i = 0; names && i < TableSize; ++i)
        table.RankName[i / RankCount][i % RankCount] = (*names)[i];
    return table;
}

RankingTable WithAlice(RankingTable table)
{
    PlaceRows(table, {{0, 1500, "ALICE"}});
    return table;
}

// The folder's regular files and their bytes, whatever their modes.
std::map<std::string, std::string> Files(const Path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        ::chmod(entry.path().c_str(), info.st_mode | S_IRUSR);
        files[entry.path().filename().string()] = test::ReadBytes(entry.path());
        ::chmod(entry.path().c_str(), info.st_mode);
    }
    return files;
}

struct Refused {
    const char* what;
    std::function<void(const Path&)> setup;
    std::vector<const char*> kept; // what the first save keeps aside
    bool needsRoot = false;        // to give a file to another user
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }

void PairA(const Path& dir) { test::PutPair(dir, test::TableA()); }

const Refused RefusedCases[] = {
    {"a names file whose 30th name ends past the bound",
     [](const Path& dir) {
         PairA(dir);
         test::WriteBytes(dir / NameFileName, "\"" + std::string(280'000, 'x') + "\"\r\n" + test::QuotedLines("Z", 29));
     },
     {ScoreFileName, NameFileName}},
    {"a names file the player may not read",
     [](const Path& dir) {
         PairA(dir);
         ::chmod((dir / NameFileName).c_str(), 0200);
     },
     {ScoreFileName, NameFileName}},
    {"a whole journal of another user's, mode 0600",
     [](const Path& dir) {
         PairA(dir);
         test::WriteBytes(dir / JournalFileName, JournalOf(test::TableB()));
         ::chmod((dir / JournalFileName).c_str(), 0600);
     },
     {ScoreFileName, NameFileName, JournalFileName}, true},
};

class RefusedAtTheStart : public ::testing::TestWithParam<Refused> {
protected:
    void SetUp() override { ::chmod(dir.Path().c_str(), 0777); }
    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
};

TEST_P(RefusedAtTheStart, IsKeptAsItWasBesideTheRankingTheFirstSaveWrites)
{
    const Refused& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    c.setup(dir.Path());
    const auto before = Files(dir.Path());
    // The player's copy, which takes the folder's files for his own; then the journal
    // goes to the stranger.
    GameCopy copy(dir.Path(), true);
    copy.Do("hello");
    if (!copy.SetUp())
        GTEST_SKIP() << "cannot drop root privileges here";
    if (c.needsRoot)
        ::chown((dir / JournalFileName).c_str(), Stranger, Stranger);
    ASSERT_EQ(copy.Do("load"), "refused");
    EXPECT_EQ(Files(dir.Path()), before) << "the start wrote";

    EXPECT_EQ(copy.Do("game 1 1500 ALICE"), "saved, kept " + std::to_string(c.kept.size()));

    for (const char* name : c.kept) {
        const std::string kept = std::string(name) + ".kept-1";
        EXPECT_EQ(Files(dir.Path())[kept], before.at(name)) << name << " was not kept as it was";
    }
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(DefaultTable())) << "the default table with the new row";
    GameCopy next(dir.Path(), true);
    EXPECT_EQ(next.Do("load"), "read") << "the next start is offered the kept files";
    EXPECT_EQ(next.Do("game 1 1400 BOB"), "saved") << "nothing more to keep";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAtTheStart, ::testing::ValuesIn(RefusedCases), test::NamedBy(&Refused::what));

// A folder that takes no new name (no write permission on it), holding the player's files
// with a names file the start refused: the start knows the save cannot keep it aside, and
// the save names the folder, not a file the player may well write, and changes nothing.
// Once the player makes the folder writable, as the warning asks, the retry keeps and saves.
TEST(RefusedInAFolderThatRenamesNothing, TheSaveNamesTheFolderAndChangesNothingUntilItIsWritable)
{
    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    RefusedCases[0].setup(dir.Path());
    ::chmod(dir.Path().c_str(), 0555);
    const auto before = Files(dir.Path());
    GameCopy copy(dir.Path(), true);
    copy.Do("hello");
    if (!copy.SetUp())
        GTEST_SKIP() << "cannot drop root privileges here";
    ASSERT_EQ(copy.Do("load"), "refused");
    EXPECT_EQ(copy.Do("may-keep-aside"), "no");
    EXPECT_EQ(copy.Do("game 1 1500 ALICE"), ReasonText(EACCES));
    EXPECT_EQ(copy.Do("told-file"), dir.Path().string() + ", keeping aside");
    EXPECT_EQ(Files(dir.Path()), before) << "a save that could not keep the refused file wrote";
    ::chmod(dir.Path().c_str(), 0777);
    EXPECT_EQ(copy.Do("retry"), "saved, kept 2");
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(DefaultTable()));
}

// A folder the player may not create or remove files in (his own files in it): a journal
// left there from before.
class JournalLeftInASharedFolder : public ::testing::Test {
protected:
    void SetUp() override { PairA(dir.Path()); }
    // The files written an hour ago, and the journal half an hour before or after them.
    void LeaveJournal(const RankingTable& table, bool newer)
    {
        test::WriteBytes(dir / JournalFileName, JournalOf(table));
        const time_t now = ::time(nullptr);
        Stamp(ScoreFileName, now - 3600);
        Stamp(NameFileName, now - 3600);
        Stamp(JournalFileName, now - 3600 + (newer ? 1800 : -1800));
        ::chmod(dir.Path().c_str(), 0555);
    }
    void Stamp(const char* name, time_t when)
    {
        const timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
    }
    void TearDown() override { ::chmod(dir.Path().c_str(), 0777); }
    test::TempDir dir{"/tmp"};
};

TEST_F(JournalLeftInASharedFolder, OlderThanTheFilesItIsPassedOverAndSavesGoInPlace)
{
    LeaveJournal(test::TableB(), false);
    GameCopy copy(dir.Path(), true);
    ASSERT_EQ(copy.Do("load"), "read") << "told of a journal it passes over";
    if (!copy.SetUp())
        GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(FilesTable(dir.Path()), test::TableA()) << "the journal was written over the files";

    EXPECT_EQ(copy.Do("game 1 1500 ALICE"), "saved");
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(test::TableA()));
    GameCopy next(dir.Path(), true);
    EXPECT_EQ(next.Do("load"), "read");
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(test::TableA())) << "the next start took the journal";
    EXPECT_TRUE(std::filesystem::exists(dir / JournalFileName));
}

// Newer than the files, it holds a save a kill cut short: the start finishes it, says once
// that it stays, and from then on it is passed over.
TEST_F(JournalLeftInASharedFolder, NewerThanTheFilesItIsWrittenOutOnceAndToldOnce)
{
    LeaveJournal(test::TableB(), true);
    GameCopy copy(dir.Path(), true);
    ASSERT_EQ(copy.Do("load"), "read, journal stuck");
    if (!copy.SetUp())
        GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(FilesTable(dir.Path()), test::TableB());
    EXPECT_EQ(GameCopy(dir.Path(), true).Do("load"), "read") << "told at every start";

    EXPECT_EQ(copy.Do("game 1 1500 ALICE"), "saved");
    EXPECT_EQ(GameCopy(dir.Path(), true).Do("load"), "read");
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(test::TableB()));
}

// A shared folder with the sticky bit, as /tmp is: the player may make files there but not
// replace another user's. A whole journal of another user's, older than the files, is passed
// over and the save goes in place beside it, as in a folder that takes no new file.
TEST_F(JournalLeftInASharedFolder, InAStickyFolderAnotherUsersStaleJournalIsPassedOverAndSavesGoInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    LeaveJournal(test::TableB(), false);
    ::chmod(dir.Path().c_str(), 01777);
    GameCopy copy(dir.Path(), true);
    copy.Do("hello");
    if (!copy.SetUp())
        GTEST_SKIP() << "cannot drop root privileges here";
    ::lchown((dir / JournalFileName).c_str(), Stranger, Stranger);
    Stamp(JournalFileName, ::time(nullptr) - 3600 - 1800);
    ASSERT_EQ(copy.Do("load"), "read");
    EXPECT_EQ(copy.Do("game 1 1500 ALICE"), "saved");
    EXPECT_EQ(FilesTable(dir.Path()), WithAlice(test::TableA()));
    EXPECT_EQ(copy.Do("game 1 1400 BOB"), "saved") << "the second save too";
    const RankingTable both = [] {
        RankingTable table = WithAlice(test::TableA());
        PlaceRows(table, {{0, 1400, "BOB"}});
        return table;
    }();
    // The same player starts again (a new copy would take the journal for his own).
    EXPECT_EQ(copy.Do("load"), "read");
    EXPECT_EQ(copy.Do("table"), [&] {
        std::string text;
        for (int rank = 0; rank < RankCount; ++rank)
            text += std::to_string(both.RankScore[0][rank]) + ":" + both.RankName[0][rank] + " ";
        return text;
    }());
    EXPECT_EQ(FilesTable(dir.Path()), both) << "the next start took the journal";
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"ztname.dat", "ztrank.jnl", "ztscore.dat"})) << "a temporary was left";
}

} // namespace
} // namespace zubi
