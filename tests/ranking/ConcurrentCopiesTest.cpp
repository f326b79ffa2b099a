// ConcurrentCopiesTest.cpp: a second copy of the game that starts while the first is stopped
// (Ctrl-Z, a debugger, slow storage) at any file call of its save: the second's load never
// takes a pair that was never committed, its own save waits only a moment and then says
// that another copy is saving, with nothing changed; and the first then finishes its save.
#include "ranking/store/NameFile.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"
#include "tests/CaseName.h"
#include "tests/ranking/BecomeThePlayer.h"
#include "tests/ranking/EachCall.h"
#include "tests/ranking/PausedClock.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi {
namespace {

using Path = std::filesystem::path;

using test::PutPair;
using test::TableA;
using test::TableB;

// What the folder holds: every entry with its bytes.
std::string Snapshot(const Path& dir)
{
    std::set<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        lines.insert(entry.path().filename().string() + "=" + test::ReadBytes(entry.path()));
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// What the second copy saves.
RankingTable Second()
{
    RankingTable table = DefaultTable();
    table.RankName[1][1] = "Second";
    return table;
}

const char* Which(const RankingTable& table)
{
    if (table == Second())
        return "second";
    if (table == TableA())
        return "A";
    if (table == TableB())
        return "B";
    if (table == DefaultTable())
        return "default";
    return "a table that was never saved";
}

// One way the first copy changes the files, in one kind of folder.
struct Change {
    const char* what;
    bool before;         // the folder holds pair A; else nothing
    bool takesNewFiles;  // false: a shared folder that takes no journal
    bool reset;          // a first start that resets (before must be false); else a save of B
    std::set<std::string> loads; // what the second copy's loads give, each at some stop
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class BesideAStoppedCopy : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override
    {
        const Change& c = GetParam();
        if (c.before)
            PutPair(dir.Path(), TableA());
        ::chmod(dir.Path().c_str(), c.takesNewFiles ? 0777 : 0555);
    }
    // The first copy, stopped before its n-th file call: the call's name, or nothing when
    // it finished first. While it is stopped, `beside` runs.
    std::optional<std::string> StoppedAt(int n, const std::function<void()>& beside)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return "<no pipe>";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeEnds[0]);
            if (!GetParam().takesNewFiles && !test::BecomeThePlayer(dir.Path()))
                ::_exit(child::ChildCannotSetUp);
            test::InterruptAt(n, test::Stopped, pipeEnds[1]);
            RankingTable table;
            const bool done = GetParam().reset ? LoadRanking(dir.Path(), table).Save.Saved
                                               : WriteTable(dir.Path(), TableB()).Saved;
            ::_exit(done ? 0 : 3);
        }
        ::close(pipeEnds[1]);
        int status = 0;
        ::waitpid(pid, &status, WUNTRACED);
        std::optional<std::string> call;
        if (WIFSTOPPED(status)) {
            char name[64] = {};
            const ssize_t got = ::read(pipeEnds[0], name, sizeof name - 1);
            // "stopped NAME\n"
            call = got > 8 ? std::string(name + 8, static_cast<std::size_t>(got) - 9) : "<unnamed>";
            beside();
            ::kill(pid, SIGCONT);
            ::waitpid(pid, &status, 0);
        }
        ::close(pipeEnds[0]);
        firstExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return call;
    }
    // The second copy starts, then saves a table of its own; it runs as the player too.
    child::ChildOutcome SecondCopy()
    {
        return child::RunInChild([&](int out) {
            if (!GetParam().takesNewFiles && !test::BecomeThePlayer(dir.Path()))
                return child::ChildCannotSetUp;
            // The first copy stays stopped: each wait runs its whole deadline, on a clock
            // that moves only while it waits.
            test::PausedClock clock;
            RankingTable table = TableA();
            const LoadResult load = LoadRanking(dir.Path(), table, LockDeadline(clock));
            std::string report = Which(table);
            for (const UnreadFile& file : load.Unread)
                report += file.Error == AnotherCopySaving ? " (another copy is saving)" : " unread " + file.Reason;
            const SaveResult save = WriteTable(dir.Path(), Second(), LockDeadline(clock));
            report += save.Saved ? "|saved" : save.Error == AnotherCopySaving ? "|another copy is saving"
                                                                                 : "|" + save.Reason;
            child::WriteText(out, report);
            return 0;
        });
    }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    int firstExit = -1;
};

TEST_P(BesideAStoppedCopy, TheSecondCopyLoadsACommittedPairAndSavesNothingWhileTheFirstHoldsTheFolder)
{
    const Change& c = GetParam();
    const std::string initial = Snapshot(dir.Path());
    std::set<std::string> loaded;
    const auto stops = test::AtEachCall([&](int n, std::optional<std::string>& call) {
        if (n > 1) {
            ::chmod(dir.Path().c_str(), 0777);
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                std::filesystem::remove(entry.path());
            if (c.before)
                PutPair(dir.Path(), TableA());
            ::chmod(dir.Path().c_str(), c.takesNewFiles ? 0777 : 0555);
        }
        ASSERT_EQ(Snapshot(dir.Path()), initial);
        std::string said;
        bool unchanged = false;
        call = StoppedAt(n, [&] {
            const std::string before = Snapshot(dir.Path());
            const child::ChildOutcome second = SecondCopy();
            said = second.ExitCode == child::ChildCannotSetUp ? "cannot set up" : second.Output;
            unchanged = Snapshot(dir.Path()) == before;
        });
        if (firstExit == child::ChildCannotSetUp)
            GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
        if (!call)
            return;
        const std::string when = "the first copy stopped at call " + std::to_string(n) + " " + *call;
        ASSERT_EQ(firstExit, 0) << when << ": the first copy's change failed";
        const std::string load = said.substr(0, said.find('|'));
        const std::string save = said.substr(said.find('|') + 1);
        EXPECT_TRUE(c.loads.contains(load)) << when << ": the second copy loaded " << load << " (" << said << ")";
        loaded.insert(load);
        EXPECT_TRUE(save == "saved" || save == "another copy is saving") << when << ": " << save;
        if (save != "saved") {
            EXPECT_TRUE(unchanged) << when << ": the second copy changed the folder without saving";
        }
        // The first copy finishes last: its pair is what every start now finds. A first
        // start stopped before it read anything finds what the second copy saved.
        RankingTable after;
        const LoadResult result = LoadRanking(dir.Path(), after);
        const std::string last = c.reset && save == "saved" ? "second" : c.reset ? "default" : "B";
        EXPECT_EQ(Which(after), last) << when;
        EXPECT_TRUE(result.Unread.empty()) << when;
    });
    if (!stops)
        return;
    EXPECT_GT(*stops, c.takesNewFiles ? 15 : 8) << "fewer file calls than a save makes";
    EXPECT_EQ(loaded, c.loads) << "the stops never caught every state the second copy may see";
}

const Change Changes[] = {
    {"a save", true, true, false, {"A", "B"}},
    {"a first start", false, true, true, {"default", "default (another copy is saving)"}},
    // Its files are not a pair again until its write lock goes, with its last call.
    {"a save in place", true, false, false, {"A", "default (another copy is saving)"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, BesideAStoppedCopy, ::testing::ValuesIn(Changes),
                         test::NamedBy(&Change::what));

// Another copy's load that holds the files still (as it does while the first copy holds
// the folder), stopped there: a save commits its journal and leaves the files to the next
// start, every load takes the new pair meanwhile, and the first start after it writes it out.
// A save in place has no journal to leave its pair in, and says that another copy is busy.
class WhileAnotherCopyReadsTheFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        PutPair(dir.Path(), TableA());
        reader = ::open((dir / ScoreFileName).c_str(), O_RDONLY);
        ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    }
    void TearDown() override { ::close(reader); }
    std::string SaveB(bool asThePlayer)
    {
        return child::RunInChild([&](int out) {
                   if (asThePlayer && !test::BecomeThePlayer(dir.Path()))
                       return child::ChildCannotSetUp;
                   const SaveResult said = WriteTable(dir.Path(), TableB());
                   child::WriteText(out, said.Saved ? "saved" : said.Error == AnotherCopySaving ? "busy" : said.Reason);
                   return 0;
               })
            .Output;
    }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
    int reader = -1;
};

TEST_F(WhileAnotherCopyReadsTheFiles, ASaveLeavesItsPairInTheJournalForTheNextStart)
{
    const std::string scores = test::ReadBytes(dir / ScoreFileName);
    const std::string names = test::ReadBytes(dir / NameFileName);

    EXPECT_EQ(SaveB(false), "saved");

    EXPECT_EQ(test::ReadBytes(dir / ScoreFileName), scores) << "written while read";
    EXPECT_EQ(test::ReadBytes(dir / NameFileName), names) << "written while read";
    EXPECT_TRUE(std::filesystem::exists(dir / JournalFileName));
    RankingTable meanwhile;
    EXPECT_TRUE(LoadRanking(dir.Path(), meanwhile).Save.Saved);
    EXPECT_STREQ(Which(meanwhile), "B") << "a start while the files are read";

    ::close(reader);
    reader = -1;
    RankingTable after;
    EXPECT_TRUE(LoadRanking(dir.Path(), after).Save.Saved);
    EXPECT_STREQ(Which(after), "B");
    EXPECT_EQ(test::ReadBytes(dir / NameFileName), WriteNames(TableB()));
    EXPECT_FALSE(std::filesystem::exists(dir / JournalFileName));
}

TEST_F(WhileAnotherCopyReadsTheFiles, ASaveInPlaceWritesNothingAndSaysAnotherCopyIsBusy)
{
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const std::string before = Snapshot(dir.Path());
    const std::string said = SaveB(true);
    if (said.empty())
        GTEST_SKIP() << "cannot drop root privileges here, so the folder would take new files";
    EXPECT_EQ(said, "busy");
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

} // namespace
} // namespace zubi
