// SaveFailureTest.cpp: a save into a folder that takes no new file writes the player's files
// in place; one that cannot write a file, or that meets a full disk, reports the file and
// the reason and leaves both files exactly as they were.
#include "ranking/store/NameFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"
#include "tests/CaseName.h"
#include "tests/ranking/BecomeThePlayer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using namespace std::string_literals;
using test::ReadBytes;

RankingTable OtherTable()
{
    RankingTable table = DefaultTable();
    table.RankScore[2][0] = 9999;
    table.RankName[2][0] = "Changed";
    return table;
}

// The child's report: whether the save went through, the file and the reason, and
// whether the reset still left the default table in memory.
std::string Report(const SaveResult& save, const SaveResult& reset, bool defaultInMemory)
{
    return std::to_string(save.Saved) + "|" + save.File + "|" + save.Reason + "|" + std::to_string(reset.Saved) +
           "|" + std::to_string(defaultInMemory);
}

int SaveAndReset(const std::filesystem::path& dir, int out)
{
    const SaveResult save = WriteTable(dir, OtherTable());
    RankingTable table = OtherTable();
    const SaveResult reset = ResetRanking(dir, table);
    child::WriteText(out, Report(save, reset, table == DefaultTable()));
    return 0;
}

class SaveFailure : public ::testing::Test {
protected:
    // A 62-byte score file and a names file unlike the table the children save.
    void SetUp() override
    {
        RankingTable old = DefaultTable();
        old.RankName[0][0] = "Old";
        std::string scores = "\x01\x02"s;
        EncodeScores(old, scores);
        scores += "\xEE\xFF"s;
        oldScores = scores;
        oldNames = WriteNames(old);
        test::WriteBytes(dir / ScoreFileName, oldScores);
        test::WriteBytes(dir / NameFileName, oldNames);
    }
    void ExpectFilesUntouched()
    {
        EXPECT_EQ(ReadBytes(dir / ScoreFileName), oldScores);
        EXPECT_EQ(ReadBytes(dir / NameFileName), oldNames);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++entries;
        EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
    }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    std::string oldScores;
    std::string oldNames;
};

// A folder that takes no new file, as a shared install has: no journal can be made there.
// The child is the player who owns the files in either run (as root it becomes uid 65534),
// so the outcome is the same whoever runs the test.
struct NoNewFile {
    const char* what;
    mode_t scoreMode, nameMode;
    bool nameFile;         // false: the names file is missing
    bool journal;          // a whole journal left from a time when the folder took files
    const char* failsAt;   // the file the save names, or null when it saves
};
void PrintTo(const NoNewFile& c, std::ostream* os) { *os << c.what; }

class FolderTakingNoNewFile : public SaveFailure, public ::testing::WithParamInterface<NoNewFile> {};

// The save, then the reset, each in a child; what is on disk after each.
TEST_P(FolderTakingNoNewFile, WritesThePlayersFilesInPlaceOrNamesTheFileItCannotWrite)
{
    const NoNewFile& c = GetParam();
    if (!c.nameFile)
        std::filesystem::remove(dir / NameFileName);
    const std::string names = c.nameFile ? oldNames : "<missing>";
    // The next start would write it over anything saved in place.
    if (c.journal) {
        std::string scores;
        EncodeScores(DefaultTable(), scores);
        test::WriteBytes(dir / JournalFileName, EncodeJournal({scores, WriteNames(DefaultTable())}));
    }
    ASSERT_EQ(::chmod((dir / ScoreFileName).c_str(), c.scoreMode), 0);
    if (c.nameFile) {
        ASSERT_EQ(::chmod((dir / NameFileName).c_str(), c.nameMode), 0);
    }
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);

    const auto change = [&](bool reset) {
        return child::RunInChild([&](int out) {
            if (!test::BecomeThePlayer(dir.Path()))
                return child::ChildCannotSetUp;
            RankingTable table = OtherTable();
            const SaveResult said = reset ? ResetRanking(dir.Path(), table) : WriteTable(dir.Path(), table);
            child::WriteText(out, said.Saved ? "saved" : said.File + ": " + said.Reason);
            return 0;
        });
    };
    const auto save = change(false);
    if (save.ExitCode == child::ChildCannotSetUp)
        GTEST_SKIP() << "cannot drop root privileges here, so permission bits would not be enforced";
    ASSERT_EQ(save.ExitCode, 0);
    const std::string denied = std::strerror(EACCES);
    const std::string expected = c.failsAt ? (dir / c.failsAt).string() + ": " + denied : "saved";
    EXPECT_EQ(save.Output, expected);
    std::string scores = oldScores;
    if (!c.failsAt)
        EncodeScores(OtherTable(), scores); // the tail stays
    EXPECT_EQ(ReadBytes(dir / ScoreFileName), scores);
    EXPECT_EQ(ReadBytes(dir / NameFileName), c.failsAt ? names : WriteNames(OtherTable()));
    if (!c.failsAt) {
        // The next start reads what was saved, never a journal left from before over it.
        const auto next = child::RunInChild([&](int out) {
            if (!test::BecomeThePlayer(dir.Path()))
                return child::ChildCannotSetUp;
            RankingTable table;
            const LoadResult load = LoadRanking(dir.Path(), table);
            child::WriteText(out, table == OtherTable() && load.Unread.empty() && !load.StuckJournal ? "saved table"
                                                                                                     : "another table");
            return 0;
        });
        EXPECT_EQ(next.Output, "saved table");
    }

    const auto reset = change(true);
    ASSERT_EQ(reset.ExitCode, 0);
    EXPECT_EQ(reset.Output, expected);
    if (!c.failsAt)
        EncodeScores(DefaultTable(), scores);
    EXPECT_EQ(ReadBytes(dir / ScoreFileName), scores);
    EXPECT_EQ(ReadBytes(dir / NameFileName), c.failsAt ? names : WriteNames(DefaultTable()));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, (c.nameFile ? 2u : 1u) + c.journal) << "no other file is made";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTakingNoNewFile,
    ::testing::Values(NoNewFile{"ThePlayersFiles", 0644, 0644, true, false, nullptr},
                      NoNewFile{"FilesOnlyTheirOwnerMayWrite", 0600, 0600, true, false, nullptr},
                      NoNewFile{"ReadOnlyFiles", 0444, 0444, true, false, ScoreFileName},
                      NoNewFile{"AReadOnlyNamesFile", 0644, 0444, true, false, NameFileName},
                      NoNewFile{"NoNamesFile", 0644, 0, false, false, NameFileName},
                      NoNewFile{"AJournalItCannotRemove", 0644, 0644, true, true, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

// Each limit stops the save at a different point of the journal, which is written first
// and is larger than either file: in its head, in the names, and at its last byte.
struct DiskLimit {
    rlim_t bytes;
};
void PrintTo(const DiskLimit& d, std::ostream* os) { *os << d.bytes << " bytes"; }

// The reset's journal, the smaller of the two the children write.
rlim_t JournalBytes()
{
    RankingTable table = DefaultTable();
    std::string scores;
    EncodeScores(table, scores);
    return EncodeJournal({scores, WriteNames(table)}).size();
}

class FullDisk : public SaveFailure, public ::testing::WithParamInterface<DiskLimit> {};

TEST_P(FullDisk, KeepsBothFilesAndNamesTheFileThatDidNotFit)
{
    const rlim_t limit = GetParam().bytes;
    const auto outcome = child::RunInChild([&](int out) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return child::ChildCannotSetUp;
        return SaveAndReset(dir.Path(), out);
    });
    ASSERT_EQ(outcome.ExitCode, 0);

    const std::string tooLarge = std::strerror(EFBIG);
    EXPECT_EQ(outcome.Output, "0|" + (dir / "ztrank.jnl").string() + "|" + tooLarge + "|0|1");
    ExpectFilesUntouched();
}

// A folder that takes no new file, a names file of 4,092 bytes and a file-size limit of
// 4,096: a save whose names file would grow past the limit is refused before either file
// changes, and the next start reads the old ranking, not the default table.
TEST_F(SaveFailure, InPlaceAFileSizeLimitRefusesTheSaveAndChangesNothing)
{
    RankingTable old = DefaultTable();
    for (int i = 0; i < TableSize; ++i)
        old.RankName[i / RankCount][i % RankCount] = std::string(i == 0 ? 144 : 132, static_cast<char>('a' + i % 26));
    oldNames = WriteNames(old);
    ASSERT_EQ(oldNames.size(), 4092u);
    test::WriteBytes(dir / NameFileName, oldNames);
    RankingTable longer = old;
    longer.RankName[1][0] += "0123456789";
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const auto outcome = child::RunInChild([&](int out) {
        if (!test::BecomeThePlayer(dir.Path()))
            return child::ChildCannotSetUp;
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return child::ChildCannotSetUp;
        const SaveResult said = WriteTable(dir.Path(), longer);
        RankingTable next;
        const LoadResult load = LoadRanking(dir.Path(), next);
        child::WriteText(out, (said.Saved ? "saved" : said.File + ": " + said.Reason) + "|" +
                                  (next == old && !load.WasReset && load.Unread.empty() ? "old table" : "other"));
        return 0;
    });
    ::chmod(dir.Path().c_str(), 0777);
    if (outcome.ExitCode == child::ChildCannotSetUp)
        GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
    EXPECT_EQ(outcome.Output, (dir / NameFileName).string() + ": " + std::strerror(EFBIG) + "|old table");
    ExpectFilesUntouched();
}

INSTANTIATE_TEST_SUITE_P(Limits, FullDisk,
                         ::testing::Values(DiskLimit{10}, DiskLimit{100}, DiskLimit{JournalBytes() - 1}),
                         [](const auto& info) { return test::Named(info.param.bytes, "Bytes"); });

} // namespace
} // namespace zubi
