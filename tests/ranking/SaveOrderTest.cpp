// SaveOrderTest.cpp: the order of a save's file calls, which kills and failed calls cannot
// show: every ranking file is synced after the journal's rename and before its removal, in
// place both files are written before either is synced; and a load beside a copy that holds
// every lock waits for them once, not once a lock.
#include "ranking/store/PairCommit.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "tests/ranking/BecomeThePlayer.h"
#include "tests/ranking/CopyMidSave.h"
#include "tests/ranking/PausedClock.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using Calls = std::vector<std::string>;

Calls recorded;
int Record(const char* call)
{
    recorded.emplace_back(call);
    return 0;
}

// The calls of a save of TableB over TableA, from the first call named `from` on.
Calls SaveCalls(const std::filesystem::path& dir, const std::string& from)
{
    recorded.clear();
    SetFileCallHook(Record);
    const bool saved = WriteTable(dir, test::TableB()).Saved;
    SetFileCallHook(nullptr);
    EXPECT_TRUE(saved);
    const auto first = std::find(recorded.begin(), recorded.end(), from);
    return Calls(first, recorded.end());
}

std::string Joined(const Calls& calls)
{
    std::string text;
    for (const std::string& call : calls)
        text += (text.empty() ? "" : " ") + call;
    return text;
}

// From the rename on: the folder entry synced, the write lock, both files written (the names
// file cut to its length), both synced, their entries synced, both closed (the score file's
// close lets the lock go), the journal removed and the removal synced.
TEST(SaveOrder, ThroughTheJournalEveryFileIsSyncedBeforeTheJournalGoes)
{
    test::TempDir dir;
    test::PutPair(dir.Path(), test::TableA());
    EXPECT_EQ(Joined(SaveCalls(dir.Path(), "renameat")),
              "renameat fsync(dir) flock pwrite pwrite ftruncate fsync fsync fsync(dir) close close unlinkat fsync(dir)");
}

// In place: both files' room taken before the first byte changes, both written, then both
// synced; the folder's entries were not touched, so it is not synced.
TEST(SaveOrder, InPlaceBothFilesAreReservedThenWrittenBeforeEitherIsSynced)
{
    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    test::PutPair(dir.Path(), test::TableA());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const auto calls = child::RunInChild([&](int out) {
        if (!test::BecomeThePlayer(dir.Path()))
            return child::ChildCannotSetUp;
        child::WriteText(out, Joined(SaveCalls(dir.Path(), "fallocate")));
        return 0;
    });
    ::chmod(dir.Path().c_str(), 0777);
    if (calls.ExitCode == child::ChildCannotSetUp)
        GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
    EXPECT_EQ(calls.Output, "fallocate fallocate pwrite pwrite ftruncate fsync fsync close close");
}

// Another copy stopped mid-save holds the folder and the write lock: the load waits for the
// folder, then tries the write lock only for what is left of the same wait.
TEST(SaveOrder, ALoadBesideACopyHoldingEveryLockWaitsOnce)
{
    test::TempDir dir;
    test::PutPair(dir.Path(), test::TableA());
    test::CopyMidSave other(dir.Path());
    ASSERT_TRUE(other.Holding());
    RankingTable table;
    test::PausedClock clock;
    const LoadResult load = LoadRanking(dir.Path(), table, LockDeadline(clock));
    EXPECT_TRUE(StandsInForTheFiles(load));
    EXPECT_EQ(clock.Waited(), LockWait) << "each lock waited for in full, or none";
}

} // namespace
} // namespace zubi
