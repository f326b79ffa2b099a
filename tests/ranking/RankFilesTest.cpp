// RankFilesTest.cpp: the two ranking files byte for byte, the start-up load and its fallback.
#include "core/Ports.h"
#include "ranking/CheckRanking.h"
#include "ranking/RankingState.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/SaveNewRows.h"
#include "tests/ranking/RecordingViews.h"
#include "tests/support/TempDir.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using test::QuotedLines;
using test::ReadBytes;
using test::WriteBytes;
using namespace std::string_literals;

// Drives the load, reset and save of the two ranking files in a temporary folder and compares the
// results with bytes built by hand. Scores are little-endian 16-bit numbers, names are quoted
// lines ending in CRLF, and both run through the ten ranks of level 1, then level 2, then level 3.
// Most tests write the files, load them into the fixture's table and check it, some after saving
// again. A missing or short file brings the default table into memory and onto disk, while a names
// file too large to be written back is reported and left alone.
const std::string DefaultLevelScores = "\xD0\x07\x08\x07\x40\x06\x78\x05\xB0\x04\xE8\x03\x20\x03\x58\x02\x90\x01\xC8\x00"s;

// Twenty bytes a level make 60. The s suffix on the literal keeps the last zero byte of 200 (C8
// 00), which a plain C string would lose.
std::string DefaultScoreFile() { return DefaultLevelScores + DefaultLevelScores + DefaultLevelScores; }

std::string DefaultNameFile()
{
    const std::string level = "\"Pum\"\r\n\"Vimo\"\r\n\"QX\"\r\n" + QuotedLines("Pum", 7);
    return level + level + level;
}

// Scores 1..30 in file order, distinct from the default table.
std::string CountingScoreFile()
{
    std::string bytes;
    // Low byte first, then a zero: the 11th score is 0B 00 and must load as 11 at the first rank
    // of level 2.
    for (int i = 1; i <= 30; ++i)
        bytes += {static_cast<char>(i), '\0'};
    return bytes;
}

class RankFilesTest : public ::testing::Test {
protected:
    // The file names are spelled out here, so renaming a file in the store makes these tests fail.
    std::filesystem::path ScorePath() const { return dir / "ztscore.dat"; }
    std::filesystem::path NamePath() const { return dir / "ztname.dat"; }
    void ExpectDefaultEverywhere() const
    {
        EXPECT_EQ(table, DefaultTable());
        EXPECT_EQ(ReadBytes(ScorePath()), DefaultScoreFile());
        EXPECT_EQ(ReadBytes(NamePath()), DefaultNameFile());
    }

    test::TempDir dir;
    RankingTable table;
};

TEST_F(RankFilesTest, ResetWritesTheDefaultTableByteForByte)
{
    // Makes the table differ from the default, so the later comparison shows that the reset put
    // memory back as well as the files.
    table.RankScore[1][1] = 7;
    ASSERT_TRUE(ResetRanking(dir.Path(), table).Saved);
    ASSERT_EQ(DefaultScoreFile().size(), 60u);
    ExpectDefaultEverywhere();
}

TEST_F(RankFilesTest, LoadReadsBothFilesInLevelMajorOrder)
{
    WriteBytes(ScorePath(), CountingScoreFile());
    std::string names;
    for (int i = 0; i < 30; ++i)
        names += "\"name" + std::to_string(i) + "\"\r\n";
    WriteBytes(NamePath(), names);

    const LoadResult result = LoadRanking(dir.Path(), table);

    EXPECT_FALSE(result.WasReset);
    EXPECT_EQ(table.RankScore[0][0], 1);
    EXPECT_EQ(table.RankScore[0][9], 10);
    EXPECT_EQ(table.RankScore[1][0], 11);
    EXPECT_EQ(table.RankScore[2][9], 30);
    // Item number is level index times 10 plus rank, so [1][2] is item 12.
    EXPECT_EQ(table.RankName[1][2], "name12");
    EXPECT_EQ(ReadBytes(NamePath()), names) << "a good load writes nothing";
}

// Any start-up where a file is unusable ends with the default table in memory and on disk.
struct BrokenStart {
    const char* what;
    std::string scoreFile; // "<missing>": not there
    std::string nameFile;
};
void PrintTo(const BrokenStart& c, std::ostream* os) { *os << c.what; }

class LoadFallback : public RankFilesTest, public ::testing::WithParamInterface<BrokenStart> {};

TEST_P(LoadFallback, TakesTheDefaultTableInMemoryAndInBothFiles)
{
    // A missing file is simply never written, which is a different case from the empty string,
    // where a file of no bytes exists.
    if (GetParam().scoreFile != "<missing>")
        WriteBytes(ScorePath(), GetParam().scoreFile);
    if (GetParam().nameFile != "<missing>")
        WriteBytes(NamePath(), GetParam().nameFile);

    const LoadResult result = LoadRanking(dir.Path(), table);

    EXPECT_TRUE(result.WasReset);
    EXPECT_TRUE(result.Save.Saved);
    ExpectDefaultEverywhere();
}

// Where one file is sound, its contents (scores 1 to 30, or the name Zed) are unlike the default,
// so keeping that half of the pair would show. 29 names and 59 bytes are each one short of enough.
INSTANTIATE_TEST_SUITE_P(
    Starts, LoadFallback,
    ::testing::Values(BrokenStart{"no names file", CountingScoreFile(), "<missing>"},
                      BrokenStart{"29 names", CountingScoreFile(), QuotedLines("Zed", 29)},
                      BrokenStart{"an empty names file", CountingScoreFile(), ""},
                      BrokenStart{"no score file", "<missing>", QuotedLines("Zed", 30)},
                      BrokenStart{"59-byte score file", CountingScoreFile().substr(0, 59), QuotedLines("Zed", 30)},
                      BrokenStart{"empty score file", "", QuotedLines("Zed", 30)},
                      BrokenStart{"neither file", "<missing>", "<missing>"}),
    test::NamedBy(&BrokenStart::what));

// A surplus name is ignored and is no reason to fall back, unlike a missing one.
TEST_F(RankFilesTest, ThirtyOneNamesGiveTheFirstThirty)
{
    WriteBytes(ScorePath(), DefaultScoreFile());
    WriteBytes(NamePath(), QuotedLines("First", 30) + "\"Extra\"\r\n");

    EXPECT_FALSE(LoadRanking(dir.Path(), table).WasReset);

    for (const auto& level : table.RankName)
        for (const std::string& name : level)
            EXPECT_EQ(name, "First");
}

TEST_F(RankFilesTest, ANegativeScoreLoadsUnchanged)
{
    std::string scores = DefaultScoreFile();
    // A score sits at byte 2 * (10 * level + rank), so this is 2 * 1. FB FF read low byte first is
    // 0xFFFB, which is -5 as a signed number.
    scores[2] = '\xFB'; // rank 1 of level 1: -5
    scores[3] = '\xFF';
    // 2 * (10 * 2 + 9) is 58, the last score. 0x8000 is the lowest 16-bit value.
    scores[58] = '\x00'; // rank 9 of level 3: -32768
    scores[59] = '\x80';
    WriteBytes(ScorePath(), scores);
    WriteBytes(NamePath(), DefaultNameFile());

    LoadRanking(dir.Path(), table);

    EXPECT_EQ(table.RankScore[0][1], -5);
    EXPECT_EQ(table.RankScore[2][9], -32768);
}

TEST_F(RankFilesTest, ALongerScoreFileKeepsItsTailThroughASave)
{
    WriteBytes(ScorePath(), DefaultScoreFile() + "\xAB\xCD"s);
    WriteBytes(NamePath(), DefaultNameFile());
    ASSERT_FALSE(LoadRanking(dir.Path(), table).WasReset) << "only the first 60 bytes are read";
    // The two bytes differ, so a save in the wrong byte order would give 12 34 and not 34 12.
    table.RankScore[0][0] = 0x1234;

    ASSERT_TRUE(WriteTable(dir.Path(), table).Saved);

    const std::string saved = ReadBytes(ScorePath());
    ASSERT_EQ(saved.size(), 62u);
    EXPECT_EQ(saved.substr(0, 2), "\x34\x12");
    EXPECT_EQ(saved.substr(2, 58), DefaultScoreFile().substr(2));
    // The save replaces the first 60 bytes and carries over whatever follows them.
    EXPECT_EQ(saved.substr(60), "\xAB\xCD"s);
}

TEST_F(RankFilesTest, ACommittedEmptyNameIsTwoQuotesAndReadsBackEmpty)
{
    RankingState ranking;
    ranking.Table = DefaultTable();
    const FinishedGame game{Level::Middle, 1300, 0, 0};
    test::RecordingViews views(ranking);
    // 1300 falls between the default 1400 at index 3 and 1200 at index 4, so the row goes in at
    // index 4. No name is entered before the commit, which leaves it empty.
    RankIn(4, game, ranking, views);

    ASSERT_TRUE(CommitName(ranking, Level::Middle, dir.Path()).Saved);

    const std::string names = ReadBytes(NamePath());
    const std::size_t line = 10 + 4; // level index 1, rank 4
    std::size_t at = 0;
    for (std::size_t i = 0; i < line; ++i)
        at = names.find("\r\n", at) + 2;
    EXPECT_EQ(names.substr(at, 4), "\"\"\r\n");

    RankingTable reloaded;
    ASSERT_FALSE(LoadRanking(dir.Path(), reloaded).WasReset);
    EXPECT_EQ(reloaded.RankName[1][4], "");
    // Comparing whole tables also shows that the empty line still counts as an item and does not
    // shift the names after it.
    EXPECT_EQ(reloaded, ranking.Table);
}

TEST_F(RankFilesTest, NamesReadAndSavedAgainAreByteIdentical)
{
    // Shift-JIS, UTF-8 and invalid bytes, each in the written form.
    const std::string names = "\"\x83\x79\x83\x8b\"\r\n\"\xE3\x82\xBA\xE3\x83\x93\"\r\n\"\xFF\xFE\"\r\n"s +
                              QuotedLines("Pum", 27);
    WriteBytes(ScorePath(), DefaultScoreFile());
    WriteBytes(NamePath(), names);
    // The save must start from the names in the file. A load that fell back would have replaced
    // them with the default ones.
    ASSERT_FALSE(LoadRanking(dir.Path(), table).WasReset);

    ASSERT_TRUE(WriteTable(dir.Path(), table).Saved);

    EXPECT_EQ(ReadBytes(NamePath()), names);
    EXPECT_EQ(ReadBytes(ScorePath()), DefaultScoreFile());
}

TEST_F(RankFilesTest, ASaveLeavesOnlyTheTwoFilesWithTheirPermissions)
{
    ASSERT_TRUE(ResetRanking(dir.Path(), table).Saved);
    // 0640 is unlike the 0644 a new file gets under the common umask of 022, so a save that did
    // not keep the mode would show.
    ASSERT_EQ(::chmod(NamePath().c_str(), 0640), 0);

    ASSERT_TRUE(WriteTable(dir.Path(), table).Saved);

    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"ztname.dat", "ztscore.dat"}));
    struct stat info {};
    ASSERT_EQ(::stat(NamePath().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A first name of 65 lines and a last piece of `tail` bytes, then 29 one-letter names after
// commas: its 30th item ends within the 256 KiB the reader takes, but written back, with
// quotes and a line of its own for every name, the file grows by 87 bytes.
std::string NamesGrowingWhenWritten(std::size_t tail)
{
    std::string first;
    for (int line = 0; line < 65; ++line)
        first += std::string(4000, 'a') + "\n";
    first += std::string(tail, 'z');
    std::string text = "\"" + first + "\"";
    // Each of these takes 2 bytes here but 5 when written as a quoted line with CRLF, and 29 times
    // 3 is the 87 bytes of growth.
    for (int i = 0; i < 29; ++i)
        text += ",b";
    return text + "\r\n";
}

// Whatever the game reads it can read again after its next save.
TEST_F(RankFilesTest, ANamesFileIsTakenOnlyWhenItsNamesFitOnceWrittenBack)
{
    // Each of the 65 lines is 4,001 bytes with its line feed. The 62 are two quotes, 29 pairs of
    // ",b" and the final CRLF. With a limit of 262,144 the tail is 1,930 bytes.
    const std::size_t fits = MaxNameFileRead - 65 * 4001 - 87 - 62; // written: exactly the limit
    for (const std::size_t tail : {fits, fits + 1}) {
        WriteBytes(ScorePath(), CountingScoreFile());
        WriteBytes(NamePath(), NamesGrowingWhenWritten(tail));
        // Even the longer input, 262,058 bytes, is within the limit, so only its written size of
        // 262,145 can cause the refusal.
        ASSERT_LE(NamesGrowingWhenWritten(tail).size(), MaxNameFileRead);

        const LoadResult result = LoadRanking(dir.Path(), table);

        if (tail == fits) {
            ASSERT_TRUE(result.Unread.empty()) << result.Unread[0].Reason;
            EXPECT_EQ(table.RankName[0][0].size(), 65 * 4001 + tail);
            // Saving at exactly the limit and loading again proves that both sides count the bound
            // as allowed.
            ASSERT_TRUE(WriteTable(dir.Path(), table).Saved);
            EXPECT_EQ(ReadBytes(NamePath()).size(), MaxNameFileRead);
            RankingTable reloaded;
            EXPECT_TRUE(LoadRanking(dir.Path(), reloaded).Unread.empty());
            EXPECT_EQ(reloaded, table);
        } else {
            ASSERT_EQ(result.Unread.size(), 1u);
            EXPECT_EQ(result.Unread[0].Reason, ReasonText(TooLarge));
            // Unlike the short files above, a file refused for its size is not replaced by the
            // default at the start.
            EXPECT_EQ(ReadBytes(NamePath()), NamesGrowingWhenWritten(tail)) << "the file was written";
        }
    }
}

// Names written back to exactly the bound, the 30th empty: a rank-in at level 3 that
// replaces that line by one as long saves, and the next start reads it; one that would grow
// the file past the bound is refused before anything is written, and the files still read.
TEST_F(RankFilesTest, ASaveWritesNoNamesFileTheNextStartWouldRefuse)
{
    RankingTable atTheBound = DefaultTable();
    // Fills 29 names and leaves the last for the empty one: 9,044 + 28 * 9,035 + 30 * 4 for quotes
    // and CRLF makes 262,144.
    for (int i = 0; i < TableSize - 1; ++i)
        atTheBound.RankName[i / RankCount][i % RankCount] = std::string(i == 0 ? 9044 : 9035, 'n');
    atTheBound.RankName[2][9] = "";
    ASSERT_EQ(WriteNames(atTheBound).size(), MaxNameFileRead);
    struct Row {
        const char* name;
        bool saved;
    };
    // The new row pushes off the empty last name. Another empty name keeps the size, while "A"
    // adds one byte and goes over.
    for (const Row row : {Row{"", true}, Row{"A", false}}) {
        // Both files are put back on each pass, so the second row does not start from the first
        // one's save.
        WriteBytes(ScorePath(), DefaultScoreFile());
        WriteBytes(NamePath(), WriteNames(atTheBound));
        ASSERT_TRUE(LoadRanking(dir.Path(), table).Unread.empty());
        RankingTable written;
        const SaveResult said = SaveRanking(dir.Path(), {{2, 5000, row.name}}, written);
        RankingTable expected = atTheBound;
        if (row.saved)
            InsertRow(expected, 2, 0, 5000, row.name);
        EXPECT_EQ(said.Saved, row.saved) << "named \"" << row.name << "\"";
        if (!row.saved) {
            EXPECT_EQ(said.File, NamePath().string());
            EXPECT_EQ(said.Error, TooLarge);
        }
        RankingTable next;
        EXPECT_TRUE(LoadRanking(dir.Path(), next).Unread.empty()) << "named \"" << row.name << "\"";
        EXPECT_EQ(next, expected) << "named \"" << row.name << "\"";
        // Holds in both passes: `expected` is the old table when the save was refused.
        EXPECT_EQ(ReadBytes(NamePath()), WriteNames(expected));
    }
}

} // namespace
} // namespace zubi
