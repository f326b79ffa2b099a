// SaveFailureTest.cpp: a save into a read-only directory or onto a full disk reports the
// file and the reason and leaves both files exactly as they were.
#include "ranking/RankFiles.h"
#include "ranking/RankJournal.h"
#include "ranking/NameFile.h"
#include "ranking/ScoreFile.h"
#include "tools/process/ChildProcess.h"
#include "TempDir.h"

#include <csignal>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using namespace std::string_literals;
using test::ReadBytes;

constexpr uid_t Nobody = 65534;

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
    const SaveResult save = SaveRanking(dir, OtherTable());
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

TEST_F(SaveFailure, AReadOnlyDirectoryKeepsBothFiles)
{
    ASSERT_EQ(::chmod((dir / ScoreFileName).c_str(), 0644), 0);
    ASSERT_EQ(::chmod((dir / NameFileName).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const auto outcome = child::RunInChild([&](int out) {
        // Root ignores permission bits, so the child becomes nobody first.
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                return child::ChildCannotSetUp;
            if (::setuid(0) == 0)
                return child::ChildCannotSetUp;
        }
        if (ReadBytes(dir / ScoreFileName) == "<missing>")
            return 78; // the directory is out of the child's reach: the test would prove nothing
        return SaveAndReset(dir.Path(), out);
    });
    if (outcome.ExitCode == child::ChildCannotSetUp)
        GTEST_SKIP() << "cannot drop root privileges here, so permission bits would not be enforced";
    ASSERT_EQ(outcome.ExitCode, 0) << "the child could not read the test directory";

    const std::string denied = std::strerror(EACCES);
    EXPECT_EQ(outcome.Output, "0|" + dir.Path().string() + "/ztscore.dat|" + denied + "|0|1");
    ExpectFilesUntouched();
}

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

INSTANTIATE_TEST_SUITE_P(Limits, FullDisk,
                         ::testing::Values(DiskLimit{10}, DiskLimit{100}, DiskLimit{JournalBytes() - 1}));

} // namespace
} // namespace zubi
