// HostileFilesTest.cpp: broken and hostile ranking files at start-up and at the next save:
// what the player gets and what is on disk afterwards. Nothing hangs, nothing that could
// not be read is overwritten (a save keeps such files aside first), and every failure
// names its file and reason.
#include "ranking/NewRows.h"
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
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {
namespace {

using namespace std::string_literals;
using Path = std::filesystem::path;

constexpr off_t Huge = off_t{1} << 30; // sparse: takes no room on disk
const std::string Tail = "\xEE\xFF"s;

RankingTable OldTable()
{
    RankingTable table = DefaultTable();
    table.RankScore[0][0] = 2500;
    table.RankName[0][0] = "Old";
    return table;
}

// The row the second child's game ranks in.
const NewRow NewOne{2, 4321, "New"};

// The table with that row placed.
RankingTable Changed(RankingTable table)
{
    PlaceRows(table, {NewOne});
    return table;
}

std::string Scores(const RankingTable& table)
{
    std::string bytes;
    EncodeScores(table, bytes);
    return bytes;
}

void PutPair(const Path& dir, const RankingTable& table, const std::string& tail = "")
{
    test::WriteBytes(dir / ScoreFileName, Scores(table) + tail);
    test::WriteBytes(dir / NameFileName, WriteNames(table));
}

// Makes `file` `size` bytes long; what was not there reads as NULs.
void Grow(const Path& file, off_t size)
{
    if (::truncate(file.c_str(), size) != 0)
        throw std::runtime_error("truncate failed");
}

// What is in the folder, recursively, without following links: type, mode, size and the
// first and last bytes of each file (enough to see a change, even in a huge sparse file).
std::string Snapshot(const Path& dir)
{
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::ostringstream line;
        line << name << " mode " << std::oct << (info.st_mode & 07777) << std::dec;
        if (S_ISLNK(info.st_mode)) {
            line << " -> " << std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISFIFO(info.st_mode)) {
            line << " fifo";
        } else if (S_ISREG(info.st_mode)) {
            const int fd = ::open(entry.path().c_str(), O_RDONLY);
            std::string head(64, '\0'), tail(64, '\0');
            head.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(fd, head.data(), 64, 0))));
            const off_t from = std::max<off_t>(0, info.st_size - 64);
            tail.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(fd, tail.data(), 64, from))));
            ::close(fd);
            line << " size " << info.st_size << " [" << head << "] [" << tail << "]";
        }
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

using Builder = std::function<void(const Path& dir)>;

struct Hostile {
    const char* what;
    Builder setup;
    bool asNobody = false; // root would read a file of mode 000: a root run takes uid 65534
    rlim_t sizeLimit = 0;  // RLIMIT_FSIZE for both children; 0: none
    // Start-up: the table in memory, the files it could not read ("name: reason"), and
    // whether it reset both files.
    RankingTable loaded;
    std::vector<std::string> unread;
    bool reset = false;
    std::string startSave; // "" or "name: reason" of a failed write at start-up
    Builder afterLoad;       // builds what the folder must hold after start-up
    std::string save;      // "" or "name: reason" of the save of Changed(loaded)
    Builder afterSave;       // what the folder must hold after that save
};
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.what; }

std::string Failure(const SaveResult& result, const Path& dir)
{
    return result.Saved ? "" : Path(result.File).lexically_relative(dir).string() + ": " + result.Reason;
}

std::string Denied() { return std::strerror(EACCES); }

// Sets up the child as the case asks; false when it cannot.
bool Become(const Hostile& c, const Path& dir)
{
    ::alarm(20); // a read that blocks kills the child, and the test sees it
    if (c.sizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN); // as the game does
        const rlimit size{c.sizeLimit, c.sizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return false;
    }
    // The player's own files: only the mode of the case's file stands in the way.
    return !c.asNobody || test::BecomeThePlayer(dir);
}

class HostileFiles : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override { std::filesystem::permissions(dir.Path(), std::filesystem::perms::all); }
    std::string Expected(const Builder& build)
    {
        test::TempDir expected{"/tmp"};
        build(expected.Path());
        return Snapshot(expected.Path());
    }
    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
};

TEST_P(HostileFiles, StartUpAndTheNextSave)
{
    const Hostile& c = GetParam();
    c.setup(dir.Path());

    const auto load = child::RunInChild([&](int out) {
        if (!Become(c, dir.Path()))
            return child::ChildCannotSetUp;
        RankingTable table = OldTable();
        const LoadResult result = LoadRanking(dir.Path(), table);
        std::string report = table == c.loaded ? "expected table" : "another table";
        for (const UnreadFile& file : result.Unread)
            report += "\nunread " + Path(file.File).lexically_relative(dir.Path()).string() + ": " + file.Reason;
        report += "\nreset " + std::to_string(result.WasReset) + "\nwrite " + Failure(result.Save, dir.Path());
        child::WriteText(out, report);
        return 0;
    });
    if (load.ExitCode == child::ChildCannotSetUp)
        GTEST_SKIP() << "the child cannot take the case's user or limit here";
    ASSERT_EQ(load.ExitCode, 0) << "start-up hung or crashed";
    std::string expected = "expected table";
    for (const std::string& file : c.unread)
        expected += "\nunread " + file;
    expected += "\nreset " + std::to_string(c.reset) + "\nwrite " + c.startSave;
    EXPECT_EQ(load.Output, expected);
    EXPECT_EQ(Snapshot(dir.Path()), Expected(c.afterLoad)) << "after start-up";

    const auto save = child::RunInChild([&](int out) {
        if (!Become(c, dir.Path()))
            return child::ChildCannotSetUp;
        RankingTable written;
        child::WriteText(out, Failure(SaveRanking(dir.Path(), {NewOne}, written), dir.Path()));
        return 0;
    });
    ASSERT_EQ(save.ExitCode, 0) << "the save hung or crashed";
    EXPECT_EQ(save.Output, c.save);
    EXPECT_EQ(Snapshot(dir.Path()), Expected(c.afterSave)) << "after the save";
}

// The folder as the cases start: the old pair, the score file with a tail.
void OldPair(const Path& dir) { PutPair(dir, OldTable(), Tail); }
// The folder after a save of Changed(table) over a score file with `tail`.
Builder SavedPair(const RankingTable& table, std::string tail = Tail)
{
    return [=](const Path& dir) { PutPair(dir, Changed(table), tail); };
}
Builder With(Builder first, Builder then)
{
    return [=](const Path& dir) {
        first(dir);
        then(dir);
    };
}
Builder Fifo(const char* name)
{
    return [=](const Path& dir) {
        std::filesystem::remove(dir / name);
        ::mkfifo((dir / name).c_str(), 0644);
    };
}
Builder Link(const char* name, const char* target)
{
    return [=](const Path& dir) {
        std::filesystem::remove(dir / name);
        std::filesystem::create_symlink(target, dir / name);
    };
}
Builder Folder(const char* name)
{
    return [=](const Path& dir) {
        std::filesystem::remove(dir / name);
        std::filesystem::create_directory(dir / name);
    };
}
Builder Mode(const char* name, mode_t mode)
{
    return [=](const Path& dir) { ::chmod((dir / name).c_str(), mode); };
}
Builder Bytes(const char* name, std::string bytes, off_t growTo = 0)
{
    return [=](const Path& dir) {
        test::WriteBytes(dir / name, bytes);
        if (growTo)
            Grow(dir / name, growTo);
    };
}
Builder Nothing()
{
    return [](const Path&) {};
}
// What `before` builds with the ranking files and the journal kept aside as a save keeps
// files it could not read.
Builder KeptAside(Builder before)
{
    return [=](const Path& dir) {
        before(dir);
        for (const char* name : {ScoreFileName, NameFileName, JournalFileName}) {
            if (std::filesystem::exists(std::filesystem::symlink_status(dir / name)))
                std::filesystem::rename(dir / name, dir / (std::string(name) + ".kept-1"));
        }
    };
}

// Both files as links into a folder of their own.
Builder LinkedPair(const RankingTable& table)
{
    return [=](const Path& dir) {
        std::filesystem::create_directory(dir / "real");
        PutPair(dir / "real", table, Tail);
        std::filesystem::create_symlink("real/ztscore.dat", dir / ScoreFileName);
        std::filesystem::create_symlink("real/ztname.dat", dir / NameFileName);
    };
}

// Files that look like the game's temporaries but are not, and (`own`) some that are.
Builder Strays(bool own)
{
    return [=](const Path& dir) {
        std::vector<const char*> names = {"ztname.dat.bak", "ztscore.dat.12a.tmp", "ztname.dat..tmp", "notes.txt"};
        if (own)
            names.insert(names.end(), {"ztscore.dat.4242.tmp", "ztname.dat.7.tmp", "ztrank.jnl.31337.tmp"});
        for (const char* name : names)
            test::WriteBytes(dir / name, "x");
        std::filesystem::create_directory(dir / "ztname.dat.9.tmp"); // a folder is never the game's
    };
}

std::string QuotedNames(const RankingTable& table) { return WriteNames(table); }

// The old table's names file with its first line as a player's editor left it.
std::string EditedFirstLine(const std::string& line)
{
    const std::string names = WriteNames(OldTable());
    return line + names.substr(names.find('\n') + 1);
}
RankingTable OldWithFirstName(const std::string& name)
{
    RankingTable table = OldTable();
    table.RankName[0][0] = name;
    return table;
}

const std::string NotRegular = "not a regular file";
const std::string IsDirectory = std::strerror(EISDIR);
const std::string TooBig = std::strerror(EFBIG);

const Hostile Cases[] = {
    {"a FIFO as the names file", With(OldPair, Fifo(NameFileName)), false, 0, DefaultTable(),
     {"ztname.dat: " + NotRegular}, false, "", With(OldPair, Fifo(NameFileName)), "ztname.dat: " + NotRegular,
     With(OldPair, Fifo(NameFileName))},
    {"a FIFO as the score file", With(OldPair, Fifo(ScoreFileName)), false, 0, DefaultTable(),
     {"ztscore.dat: " + NotRegular}, false, "", With(OldPair, Fifo(ScoreFileName)), "ztscore.dat: " + NotRegular,
     With(OldPair, Fifo(ScoreFileName))},
    {"the names file links to /dev/zero", With(OldPair, Link(NameFileName, "/dev/zero")), false, 0, DefaultTable(),
     {"ztname.dat: " + NotRegular}, false, "", With(OldPair, Link(NameFileName, "/dev/zero")),
     "ztname.dat: " + NotRegular, With(OldPair, Link(NameFileName, "/dev/zero"))},
    {"the score file links to /dev/zero", With(OldPair, Link(ScoreFileName, "/dev/zero")), false, 0, DefaultTable(),
     {"ztscore.dat: " + NotRegular}, false, "", With(OldPair, Link(ScoreFileName, "/dev/zero")),
     "ztscore.dat: " + NotRegular, With(OldPair, Link(ScoreFileName, "/dev/zero"))},
    {"a directory as the names file", With(OldPair, Folder(NameFileName)), false, 0, DefaultTable(),
     {"ztname.dat: " + IsDirectory}, false, "", With(OldPair, Folder(NameFileName)), "ztname.dat: " + IsDirectory,
     With(OldPair, Folder(NameFileName))},
    {"a names file of mode 000", With(OldPair, Mode(NameFileName, 0)), true, 0, DefaultTable(),
     {"ztname.dat: " + Denied()}, false, "", With(OldPair, Mode(NameFileName, 0)), "",
     With(KeptAside(With(OldPair, Mode(NameFileName, 0))), SavedPair(DefaultTable(), ""))},
    {"a score file of mode 000 and no names file",
     With(Bytes(ScoreFileName, Scores(OldTable())), Mode(ScoreFileName, 0)), true, 0, DefaultTable(), {"ztscore.dat: " + Denied()}, false, "",
     With(Bytes(ScoreFileName, Scores(OldTable())), Mode(ScoreFileName, 0)), "",
     With(KeptAside(With(Bytes(ScoreFileName, Scores(OldTable())), Mode(ScoreFileName, 0))),
          SavedPair(DefaultTable(), ""))},
    {"a huge names file after its 30 names", With(OldPair, Bytes(NameFileName, QuotedNames(OldTable()), Huge)), false,
     0, OldTable(), {}, false, "", With(OldPair, Bytes(NameFileName, QuotedNames(OldTable()), Huge)), "",
     SavedPair(OldTable())},
    {"a huge names file of NULs", With(OldPair, Bytes(NameFileName, "", Huge)), false, 0, DefaultTable(),
     {"ztname.dat: too large"}, false, "", With(OldPair, Bytes(NameFileName, "", Huge)), "",
     With(KeptAside(With(OldPair, Bytes(NameFileName, "", Huge))), SavedPair(DefaultTable(), ""))},
    {"20 names among 300 KB of blank lines",
     With(OldPair, Bytes(NameFileName, std::string(300'000, '\n') + test::QuotedLines("Z", 20))), false, 0, DefaultTable(), {"ztname.dat: too large"}, false, "",
     With(OldPair, Bytes(NameFileName, std::string(300'000, '\n') + test::QuotedLines("Z", 20))), "",
     With(KeptAside(With(OldPair, Bytes(NameFileName, std::string(300'000, '\n') + test::QuotedLines("Z", 20)))),
          SavedPair(DefaultTable(), ""))},
    // Nothing bounds a line but the file's size.
    {"a first name of 5,000 bytes", With(OldPair, Bytes(NameFileName, EditedFirstLine(std::string(5000, 'L') + "\r\n"))),
     false, 0, OldWithFirstName(std::string(5000, 'L')), {}, false, "",
     With(OldPair, Bytes(NameFileName, EditedFirstLine(std::string(5000, 'L') + "\r\n"))), "",
     SavedPair(OldWithFirstName(std::string(5000, 'L')))},
    {"a huge score file", With(OldPair, Bytes(ScoreFileName, Scores(OldTable()) + Tail, Huge)), false, 0, OldTable(),
     {}, false, "", With(OldPair, Bytes(ScoreFileName, Scores(OldTable()) + Tail, Huge)), "",
     With(SavedPair(OldTable()), Bytes(ScoreFileName, Scores(Changed(OldTable())) + Tail, Huge))},
    {"a file-size limit of 100 bytes", OldPair, false, 100, OldTable(), {}, false, "", OldPair,
     "ztrank.jnl: " + TooBig, OldPair},
    {"a first start under a file-size limit of 100 bytes", Nothing(), false, 100, DefaultTable(), {}, true,
     "ztrank.jnl: " + TooBig, Nothing(), "ztrank.jnl: " + TooBig, Nothing()},
    {"a byte-order mark before the names", With(OldPair, Bytes(NameFileName, "\xEF\xBB\xBF" + QuotedNames(OldTable()))),
     false, 0, OldTable(), {}, false, "",
     With(OldPair, Bytes(NameFileName, "\xEF\xBB\xBF" + QuotedNames(OldTable()))), "", SavedPair(OldTable())},
    {"a name with a double quote", With(OldPair, Bytes(NameFileName, EditedFirstLine("ab\"cd\r\n"))), false, 0,
     OldWithFirstName("ab\"cd"), {}, false, "", With(OldPair, Bytes(NameFileName, EditedFirstLine("ab\"cd\r\n"))), "",
     SavedPair(OldWithFirstName("ab\"cd"))},
    {"symlinked ranking files", LinkedPair(OldTable()), false, 0, OldTable(), {}, false, "", LinkedPair(OldTable()), "",
     LinkedPair(Changed(OldTable()))},
    {"stale temporaries beside other files", With(OldPair, Strays(true)), false, 0, OldTable(), {}, false, "",
     With(OldPair, Strays(false)), "", With(SavedPair(OldTable()), Strays(false))},
    {"a journal cut short",
     With(OldPair,
          Bytes(JournalFileName, EncodeJournal({Scores(Changed(OldTable())), WriteNames(Changed(OldTable()))})
                                     .substr(0, 100))),
     false, 0, OldTable(), {}, false, "", OldPair, "", SavedPair(OldTable())},
    {"a whole journal beside half-written files",
     With(With(OldPair, Bytes(NameFileName, "\"Ha")),
          Bytes(JournalFileName,
                EncodeJournal({Scores(Changed(DefaultTable())), WriteNames(Changed(DefaultTable()))}))),
     false, 0, Changed(DefaultTable()), {}, false, "", SavedPair(DefaultTable()), "",
     [](const Path& dir) { PutPair(dir, Changed(Changed(DefaultTable())), Tail); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(Cases),
                         test::NamedBy(&Hostile::what));

} // namespace
} // namespace zubi
