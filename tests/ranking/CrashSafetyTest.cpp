// CrashSafetyTest.cpp: a save or a reset killed, or failing, at any of its file calls (or
// at a random moment) leaves the next start with the old pair of files or the new pair,
// never names of one table and scores of the other, and no stray file. In a folder that
// takes no journal each file is still whole, and only a kill between the two writes leaves
// new scores beside the old names.
#include "ranking/store/NameFile.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"
#include "tests/CaseName.h"
#include "tests/ranking/BecomeThePlayer.h"
#include "tests/ranking/EachCall.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi {
namespace {

using namespace std::string_literals;

using test::TableA;
using test::TableB;

// Bytes beyond the 60 that a save must keep.
const std::string Tail = "\x7E\x81"s;

std::string ScoreBytes(const RankingTable& table, const std::string& tail)
{
    std::string bytes;
    EncodeScores(table, bytes);
    return bytes + tail;
}

std::vector<std::string> Entries(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One way the files change: what is on disk before, what the child does, what it leads to.
struct Change {
    const char* what;
    std::optional<RankingTable> before; // nothing: no files at all
    std::function<SaveResult(const std::filesystem::path&)> run; // what it says of its writing
    RankingTable after;
    std::string tail; // kept by the score file from before
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

const Change Changes[] = {
    {"a save", TableA(), [](const auto& dir) { return WriteTable(dir, TableB()); }, TableB(), Tail},
    {"a reset", TableA(),
     [](const auto& dir) {
         RankingTable table = TableA();
         return ResetRanking(dir, table);
     },
     DefaultTable(), Tail},
    {"a first start", std::nullopt,
     [](const auto& dir) {
         RankingTable table;
         return LoadRanking(dir, table).Save;
     },
     DefaultTable(), ""},
};

void Prepare(const test::TempDir& dir, const Change& change)
{
    for (const std::string& name : Entries(dir.Path()))
        std::filesystem::remove(dir / name.c_str());
    if (change.before) {
        test::WriteBytes(dir / ScoreFileName, ScoreBytes(*change.before, change.tail));
        test::WriteBytes(dir / NameFileName, WriteNames(*change.before));
    }
}

// Starts as the game does and requires the old table or the new one, in memory and in
// both files alike, and nothing else in the folder.
void ExpectOldOrNewPair(const test::TempDir& dir, const Change& change, const std::string& when,
                        RankingTable& loaded)
{
    const LoadResult result = LoadRanking(dir.Path(), loaded);
    ASSERT_TRUE(result.Unread.empty()) << when;
    ASSERT_TRUE(result.Save.Saved) << when << ": " << result.Save.File << ": " << result.Save.Reason;
    const RankingTable old = change.before.value_or(DefaultTable());
    ASSERT_TRUE(loaded == old || loaded == change.after) << when << ": a mixed table";
    EXPECT_EQ(test::ReadBytes(dir / ScoreFileName), ScoreBytes(loaded, change.tail)) << when;
    EXPECT_EQ(test::ReadBytes(dir / NameFileName), WriteNames(loaded)) << when;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"ztname.dat", "ztscore.dat"})) << when;
}

// Runs `body` in a child that is killed at its n-th file call. Returns the call's name, or
// nothing when the body finished first.
std::optional<std::string> KilledAt(int n, const std::function<void()>& body)
{
    const child::ChildOutcome outcome = child::RunInChild([&](int out) {
        test::InterruptAt(n, test::Killed, out);
        body();
        test::EndInterruption();
        return 0;
    });
    if (outcome.ExitCode == 0)
        return std::nullopt;
    return outcome.Output.empty() ? "<died otherwise>" : outcome.Output;
}

class EveryCall : public ::testing::TestWithParam<Change> {
protected:
    test::TempDir dir;
};

TEST_P(EveryCall, AKillAtAnyCallLeavesTheOldOrTheNewPair)
{
    const Change& change = GetParam();
    std::set<std::string> sawTables;
    const auto calls = test::AtEachCall([&](int n, std::optional<std::string>& call) {
        Prepare(dir, change);
        call = KilledAt(n, [&] { change.run(dir.Path()); });
        if (!call)
            return;
        RankingTable loaded;
        ASSERT_NO_FATAL_FAILURE(
            ExpectOldOrNewPair(dir, change, "killed at call " + std::to_string(n) + " " + *call, loaded));
        sawTables.insert(test::ReadBytes(dir / NameFileName));
    });
    if (!calls)
        return;
    EXPECT_GT(*calls, 15) << "fewer file calls than a journalled save makes";
    const RankingTable old = change.before.value_or(DefaultTable());
    EXPECT_EQ(sawTables.size(), old == change.after ? 1u : 2u) << "the kills never caught one of the two pairs";
}

// A start-up that finishes the interrupted change can itself be killed anywhere, and the
// start after it still finds one pair.
TEST_P(EveryCall, AKilledStartUpAfterAKilledChangeStillFindsOnePair)
{
    const Change& change = GetParam();
    int starts = 0;
    const auto changes = test::AtEachCall([&](int n, std::optional<std::string>& changeCall) {
        Prepare(dir, change);
        changeCall = KilledAt(n, [&] { change.run(dir.Path()); });
        if (!changeCall)
            return;
        const auto killedStarts = test::AtEachCall([&](int m, std::optional<std::string>& call) {
            // Restore the state the change left, for each kill of the start-up.
            if (m > 1) {
                Prepare(dir, change);
                ASSERT_TRUE(KilledAt(n, [&] { change.run(dir.Path()); }));
            }
            call = KilledAt(m, [&] {
                RankingTable table;
                LoadRanking(dir.Path(), table);
            });
            if (!call)
                return;
            RankingTable loaded;
            ASSERT_NO_FATAL_FAILURE(ExpectOldOrNewPair(
                dir, change,
                "change killed at call " + std::to_string(n) + ", start at " + std::to_string(m) + " " + *call,
                loaded));
        });
        starts += killedStarts.value_or(0);
    });
    if (!changes)
        return;
    EXPECT_GT(starts, 20);
}

TEST_P(EveryCall, AFailedCallAnywhereLeavesTheOldOrTheNewPairAndASuccessIsTheNew)
{
    const Change& change = GetParam();
    int failures = 0;
    const auto calls = test::AtEachCall([&](int n, std::optional<std::string>& call) {
        Prepare(dir, change);
        test::InterruptAt(n, test::FailedWith(EIO));
        const SaveResult said = change.run(dir.Path());
        call = test::EndInterruption();
        if (!call)
            return; // every call was made without the failure
        const std::string when = "call " + std::to_string(n) + " (" + *call + ") failed";
        failures += !said.Saved;
        RankingTable loaded;
        ASSERT_NO_FATAL_FAILURE(ExpectOldOrNewPair(dir, change, when, loaded));
        if (said.Saved) {
            EXPECT_EQ(loaded, change.after) << when << ": reported saved, yet the old table came back";
        } else {
            EXPECT_EQ(loaded, change.before.value_or(DefaultTable())) << when << ": reported failed, yet changed";
        }
    });
    if (!calls)
        return;
    // Only calls before the journal's rename are failures: after it the change is made.
    EXPECT_GT(failures, 5) << "few failed calls were reported";
}

INSTANTIATE_TEST_SUITE_P(Changes, EveryCall, ::testing::ValuesIn(Changes),
                         test::NamedBy(&Change::what));

// A folder that takes no new file, holding the player's files: pair A, then a save of B
// in place. The child is the player in either run (as root it becomes uid 65534).
class InPlace : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void Reset()
    {
        ::chmod(dir.Path().c_str(), 0777);
        Prepare(dir, change);
        ::chmod(dir.Path().c_str(), 0555);
    }
    // What the files read as: "A", "B", or "B scores, A names" for the one mix allowed.
    std::string Pair()
    {
        RankingTable loaded;
        const LoadResult result = LoadRanking(dir.Path(), loaded);
        EXPECT_TRUE(result.Unread.empty() && result.Save.Saved && !result.WasReset);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"ztname.dat", "ztscore.dat"}));
        EXPECT_EQ(test::ReadBytes(dir / ScoreFileName).substr(ScoreFileSize), Tail);
        RankingTable mixed = TableB();
        mixed.RankName = TableA().RankName;
        return loaded == TableA() ? "A" : loaded == TableB() ? "B" : loaded == mixed ? "B scores, A names" : "other";
    }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    const Change change{"a save in place", TableA(), {}, TableB(), Tail};
};

TEST_F(InPlace, AKillAtAnyCallLeavesEachFileWholeAndMixesOnlyBetweenTheTwoWrites)
{
    std::set<std::string> seen;
    const auto calls = test::AtEachCall([&](int n, std::optional<std::string>& call) {
        Reset();
        call = KilledAt(n, [&] {
            if (!test::BecomeThePlayer(dir.Path()))
                ::_exit(child::ChildCannotSetUp);
            WriteTable(dir.Path(), TableB());
        });
        if (!call)
            return;
        if (*call == "<died otherwise>")
            GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
        const std::string pair = Pair();
        EXPECT_NE(pair, "other") << "killed at call " << n << " " << *call;
        seen.insert(pair);
    });
    if (!calls)
        return;
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "B scores, A names"}))
        << "the kills never caught one of the states, or a save that was not in place";
    EXPECT_EQ(Pair(), "B") << "the save, not killed, wrote B";
}

// A failing disk at any call (ENOSPC, EIO, EFBIG): told, and the old pair as it was; a
// success is the new pair.
TEST_F(InPlace, AFailedCallAnywhereLeavesTheOldPairAndASuccessIsTheNewPair)
{
    for (const int failure : {ENOSPC, EIO, EFBIG}) {
        int failures = 0;
        const auto calls = test::AtEachCall([&](int n, std::optional<std::string>& call) {
            Reset();
            const auto outcome = child::RunInChild([&](int out) {
                if (!test::BecomeThePlayer(dir.Path()))
                    return child::ChildCannotSetUp;
                test::InterruptAt(n, test::FailedWith(failure));
                const SaveResult said = WriteTable(dir.Path(), TableB());
                const auto failed = test::EndInterruption();
                child::WriteText(out, !failed ? "done" : *failed + "|" + (said.Saved ? "saved" : said.File));
                return 0;
            });
            if (outcome.ExitCode == child::ChildCannotSetUp)
                GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
            ASSERT_EQ(outcome.ExitCode, 0);
            if (outcome.Output == "done")
                return;
            call = outcome.Output.substr(0, outcome.Output.find('|'));
            const std::string told = outcome.Output.substr(outcome.Output.find('|') + 1);
            const std::string when =
                "call " + std::to_string(n) + " (" + *call + ") failed with " + std::strerror(failure);
            const std::string pair = Pair();
            if (told == "saved") {
                EXPECT_EQ(pair, "B") << when << ": reported saved";
                return;
            }
            ++failures;
            EXPECT_EQ(pair, "A") << when << ", told of " << told;
        });
        if (!calls)
            return;
        EXPECT_GT(failures, 8) << "few failed calls were reported";
    }
}

// Tells the parent through `started` that it runs, then saves B, A, B, ... until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int started)
{
    const RankingTable a = TableA();
    const RankingTable b = TableB();
    while (::write(started, "s", 1) < 0 && errno == EINTR) {
    }
    ::close(started);
    for (;;) {
        if (!WriteTable(dir, b).Saved || !WriteTable(dir, a).Saved)
            ::_exit(3);
    }
}

TEST(CrashSafety, ThePairIsOldOrNewWheneverTheSaverIsKilled)
{
    test::TempDir dir;
    const Change change{"A and B in turn", TableA(), {}, TableB(), Tail};
    Prepare(dir, change);

    // Kills spread over about three saves, however long this disk takes to sync.
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(WriteTable(dir.Path(), i % 2 ? TableA() : TableB()).Saved);
    const auto took = std::chrono::steady_clock::now() - before;
    const long saveNs = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count() / 4;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long> delayNs(0, std::max(3 * saveNs, 1'000'000L));
    int sawB = 0;
    constexpr int Kills = 300;
    for (int round = 0; round < Kills; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            SaveForever(dir.Path(), started[1]);
        ::close(started[1]);
        char byte;
        while (::read(started[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        const long delay = delayNs(random);
        timespec pause{delay / 1'000'000'000, delay % 1'000'000'000};
        while (::nanosleep(&pause, &pause) != 0) {
        }
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: a save failed";

        RankingTable loaded;
        ASSERT_NO_FATAL_FAILURE(ExpectOldOrNewPair(dir, change, "round " + std::to_string(round), loaded));
        sawB += test::ReadBytes(dir / NameFileName) == WriteNames(TableB());
    }
    // Guards against a saver that never got to write: the kills must have caught both states.
    EXPECT_GT(sawB, 0);
    EXPECT_LT(sawB, Kills);
}

} // namespace
} // namespace zubi
