// NameFileTest.cpp: how items are read from the names file, and how names are written.
#include "ranking/RankingTable.h"
#include "ranking/store/NameFile.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

using namespace std::string_literals;

// Pins the format of the names file from both sides. Reading is tested with three items at a time,
// first on complete texts through ReadItems, then on leading parts through ParseItems, which may
// answer that it needs more bytes. Writing is tested on a RankingTable of three levels with ten
// ranks, whose 30 names become one line each. The last tests join the two: what WriteNames
// produces goes back through ReadNames, so a change to the quoting rules on one side has to be
// matched on the other.
struct ItemCase {
    const char* rule;
    std::string text;
    std::vector<std::string> items; // empty: the text ends before the third item
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.rule; }

class ReadThreeItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReadThreeItems, FollowsTheItemRules)
{
    const auto read = ReadItems(GetParam().text, 3);
    // An empty list stands for a failed read. Three empty names are a different expectation,
    // written as a list of three empty strings.
    if (GetParam().items.empty()) {
        EXPECT_FALSE(read.has_value());
        return;
    }
    // Dereferencing an empty optional is undefined, so a failed read has to end the test here.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().items);
}

// Commas and line ends work differently: a comma always has a field after it, a line end does not.
// So "a,," gives a and two empty items and is complete before b is reached, while blank lines
// between a and b give nothing. A quoted field ends at the very next quote, which is why "e"f"
// reads as e and the rest is dropped. The s suffix keeps the NUL byte in its literal, where a
// plain C string would stop.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadThreeItems,
    ::testing::Values(
        ItemCase{"written form", "\"a\"\r\n\"b\"\r\n\"c\"\r\n", {"a", "b", "c"}},
        ItemCase{"commas separate too", "\"a\",\"b\",\"c\"", {"a", "b", "c"}},
        ItemCase{"LF or CR alone end a line", "\"a\"\n\"b\"\r\"c\"", {"a", "b", "c"}},
        ItemCase{"the rest of a quoted field is skipped", "\"a\"xyz,\"b\" q\r\n\"c\"", {"a", "b", "c"}},
        ItemCase{"a quoted field may hold commas", "\"a,b\"\r\n\"c\"\r\n\"d\"\r\n", {"a,b", "c", "d"}},
        ItemCase{"a quoted field runs to the next quote", "\"a\r\nb\"\r\n\"c\"\r\n\"d\"", {"a\r\nb", "c", "d"}},
        ItemCase{"an unclosed quote runs to the end", "\"a\"\r\n\"b\"\r\n\"c\r\n", {"a", "b", "c\r\n"}},
        ItemCase{"unquoted fields lose the blanks around them", "  Pum  \r\n\tQX\r\nVi mo", {"Pum", "QX", "Vi mo"}},
        ItemCase{"blanks before a quote are skipped", "  \"a\"\r\n \"b\"\r\n\"c\"", {"a", "b", "c"}},
        ItemCase{"blank lines hold no item", "\"a\"\r\n\r\n\r\n\"b\"\r\n   \r\n\"c\"", {"a", "b", "c"}},
        ItemCase{"two quotes are an empty name", "\"\"\r\n\"\"\r\n\"\"\r\n", {"", "", ""}},
        ItemCase{"a comma promises a field", "a,\r\nb", {"a", "", "b"}},
        ItemCase{"two commas promise two", "a,,\r\nb", {"a", "", ""}},
        ItemCase{"a trailing comma ends with an empty field", "a\r\nb,", {"a", "b", ""}},
        ItemCase{"items after the third are not read", "a\r\nb\r\nc\r\nd\"\"\"", {"a", "b", "c"}},
        ItemCase{"bytes are kept as they are", "\"\x83\x7a\x83\x8b\"\r\n\"\xff\"\r\n\"\0\""s, {"\x83\x7a\x83\x8b", "\xff", std::string(1, '\0')}},
        ItemCase{"two items are too few", "\"a\"\r\n\"b\"\r\n", {}},
        ItemCase{"blank lines do not make up for items", "\"a\"\r\n\"b\"\r\n\r\n\r\n", {}},
        ItemCase{"an empty text has no item", "", {}},
        ItemCase{"a leading byte-order mark is skipped", "\xEF\xBB\xBF\"a\"\r\n\"b\"\r\n\"c\"", {"a", "b", "c"}},
        ItemCase{"a later byte-order mark is a name's", "a\r\n\xEF\xBB\xBF\"b\"\r\nc", {"a", "\xEF\xBB\xBF\"b\"", "c"}},
        ItemCase{"an unquoted field keeps its double quotes", "ab\"cd\r\n\"e\"f\"\r\nx y\"", {"ab\"cd", "e", "x y\""}},
        // Nothing bounds a line: only the file's size is.
        ItemCase{"a line of 5,000 bytes is a name", std::string(5000, 'n') + "\r\nb\r\nc",
                 {std::string(5000, 'n'), "b", "c"}},
        ItemCase{"so is a quoted one", "\"" + std::string(70000, 'q') + "\"\r\nb\r\nc",
                 {std::string(70000, 'q'), "b", "c"}},
        ItemCase{"a long blank line holds no item", "a\r\n" + std::string(5000, ' ') + "\r\nb\r\nc", {"a", "b", "c"}}),
    test::NamedBy(&ItemCase::rule));

// How a file is read in pieces: the first bytes give the items the whole file gives, or
// say that more is needed.
struct PartCase {
    const char* rule;
    std::string part;
    ItemsVerdict verdict;
    // Stays empty when more is needed, even if the part already holds complete items such as a and
    // b.
    std::vector<std::string> items;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.rule; }

class ReadThreeFromAPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(ReadThreeFromAPart, KnowsWhatTheFirstBytesTell)
{
    // The false says that the text may continue after this part, so reaching its end settles
    // nothing.
    const ItemsRead read = ParseItems(GetParam().part, 3, false);
    EXPECT_EQ(read.Verdict, GetParam().verdict);
    EXPECT_EQ(read.Items, GetParam().items);
}

// What matters is whether later bytes could still change the third item. A bare c at the end of
// the part might become cd, so it stays open, whereas a closing quote or a line end after it fixes
// it for good.
INSTANTIATE_TEST_SUITE_P(
    Parts, ReadThreeFromAPart,
    ::testing::Values(
        PartCase{"the third item is done at its closing quote", "\"a\"\r\n\"b\"\r\n\"c\"xx", ItemsVerdict::Read,
                 {"a", "b", "c"}},
        PartCase{"what follows the third item is not looked at", "a\r\nb\r\nc\r\n" + std::string(10000, 'x'),
                 ItemsVerdict::Read, {"a", "b", "c"}},
        PartCase{"an unquoted item may go on", "a\r\nb\r\nc", ItemsVerdict::NeedMore, {}},
        PartCase{"a quote may close later", "a\r\nb\r\n\"c", ItemsVerdict::NeedMore, {}},
        PartCase{"a field's rest may hold a comma", "\"a\"xx", ItemsVerdict::NeedMore, {}},
        PartCase{"blank lines may end in an item", "a\r\n\r\n\r\n", ItemsVerdict::NeedMore, {}},
        PartCase{"a byte-order mark may be starting", "\xEF\xBB", ItemsVerdict::NeedMore, {}},
        PartCase{"an empty part says nothing", "", ItemsVerdict::NeedMore, {}},
        PartCase{"a long line may go on", "a\r\n" + std::string(10000, '\0'), ItemsVerdict::NeedMore, {}}),
    test::NamedBy(&PartCase::rule));

// Whatever part of a text is read first, it never gives other items than the whole text.
TEST(ParseItems, APartNeverContradictsTheWhole)
{
    const std::string texts[] = {"\"a\"\r\n\"b\"\r\n\"c\"\r\n", "a,\r\nb", "a\r\nb,", "\"a\"x,\"b\"\r\n\r\n c ,d",
                                 "\xEF\xBB\xBF\"a\r\nb\"\r\nc\rd", "\"a\"\r\n\"b\"\r\n\"c"};
    for (const std::string& text : texts) {
        const ItemsRead whole = ParseItems(text, 3, true);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            // Only the full length is passed as complete. The last text ends in an unclosed quote,
            // so its third item, c, can be settled only at that final cut.
            const ItemsRead part = ParseItems(text.substr(0, cut), 3, cut == text.size());
            // Asking for more claims nothing about the items, so it cannot contradict the whole.
            // When a part must already be enough is pinned by the PartCase list.
            if (part.Verdict == ItemsVerdict::NeedMore)
                continue;
            EXPECT_EQ(part.Verdict, whole.Verdict) << text << " cut at " << cut;
            EXPECT_EQ(part.Items, whole.Items) << text << " cut at " << cut;
        }
    }
}

TEST(WriteNames, IsOneQuotedNameAndCrLfPerRowInLevelMajorOrder)
{
    RankingTable table = DefaultTable();
    table.RankName[0][0] = "";
    table.RankName[1][9] = "Ab?<";
    // Twelve characters, more than the eight that can be clicked together: the writer does not
    // shorten names.
    table.RankName[2][3] = "************";
    std::string expected;
    for (int level = 0; level < 3; ++level)
        for (int rank = 0; rank < 10; ++rank)
            expected += "\"" + table.RankName[level][rank] + "\"\r\n";

    EXPECT_EQ(WriteNames(table), expected);
    // Compares with literal bytes, independent of the loop above: 4 for the empty name's line, 8
    // for Vimo's line and the first 3 of the next make 15.
    EXPECT_EQ(WriteNames(table).substr(0, 15), "\"\"\r\n\"Vimo\"\r\n\"QX");
}

// Each name's line, and that it reads back as the same name.
struct LineCase {
    const char* rule;
    std::string name;
    std::string line; // without its CR LF
    // Differs from name only where the writer has to drop a quote: "ab comes back as ab.
    std::string readBack;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.rule; }

class WriteOneName : public ::testing::TestWithParam<LineCase> {};

TEST_P(WriteOneName, InTheFormThatReadsBack)
{
    const auto& [rule, name, line, readBack] = GetParam();
    RankingTable table = DefaultTable();
    table.RankName[0][0] = name;
    // The name is placed twice because the first line is special: a byte-order mark there would be
    // skipped by the reader. Row 1 * 10 + 5 shows that the same name also survives in the middle
    // of the file, as item 15.
    table.RankName[1][5] = name;

    const std::string text = WriteNames(table);

    // The two extra bytes take in the CR LF, so a line that runs on past the expected text fails
    // too.
    EXPECT_EQ(text.substr(0, line.size() + 2), line + "\r\n");
    const auto read = ReadNames(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ((*read)[0], readBack);
    EXPECT_EQ((*read)[15], readBack);
    EXPECT_EQ((*read)[1], "Vimo") << "the name took the next one along";
}

// The format has no escape for a quote, so a name holding one cannot be put in quotes. Written
// bare it survives, unless the reader would split or trim it: a",b would break at the comma into
// two items, and the blank before a" would be lost. In those cases the quote is given up and the
// rest is kept inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Names, WriteOneName,
    ::testing::Values(
        LineCase{"a plain name is quoted", "Zubi", "\"Zubi\"", "Zubi"},
        LineCase{"an empty name is two quotes", "", "\"\"", ""},
        LineCase{"a comma stays inside quotes", "a,b", "\"a,b\"", "a,b"},
        LineCase{"a name with a quote is written bare", "ab\"cd", "ab\"cd", "ab\"cd"},
        LineCase{"also with a quote at its end", "x y\"", "x y\"", "x y\""},
        LineCase{"a quote that would open a field goes", "\"ab", "\"ab\"", "ab"},
        LineCase{"so does one beside a comma", "a\",b", "\"a,b\"", "a,b"},
        LineCase{"and one beside blanks at an end", " a\"", "\" a\"", " a"},
        // The reader skips one mark at the start of the file, so a bare first name that
        // begins with one (a file that began with two) gets another in front.
        LineCase{"a first name with a mark and a quote gets a second mark", "\xEF\xBB\xBF\"ab\"",
                 "\xEF\xBB\xBF\xEF\xBB\xBF\"ab\"", "\xEF\xBB\xBF\"ab\""},
        LineCase{"a mark without a quote stays inside the quotes", "\xEF\xBB\xBF" "ab", "\"\xEF\xBB\xBF" "ab\"",
                 "\xEF\xBB\xBF" "ab"},
        LineCase{"a long name keeps its quotes", std::string(5000, 'x'), "\"" + std::string(5000, 'x') + "\"",
                 std::string(5000, 'x')}),
    test::NamedBy(&LineCase::rule));

TEST(ReadNames, ReadsBackEveryNameWritten)
{
    RankingTable table = DefaultTable();
    table.RankName[0][0] = "";
    table.RankName[1][4] = "a,b c";
    table.RankName[2][9] = "\x8f\x8d\x8b\x89"; // Shift-JIS bytes stay bytes

    const auto read = ReadNames(WriteNames(table));

    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 30u);
    // Item 14 is level 1, rank 4, the name with the comma; a split there would shift all later
    // items.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ((*read)[i], table.RankName[i / 10][i % 10]) << "item " << i;
}

} // namespace
} // namespace zubi
