// NameFileTest.cpp: how items are read from the names file, and how names are written.
#include "ranking/NameFile.h"
#include "ranking/RankingTable.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

using namespace std::string_literals;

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
    if (GetParam().items.empty()) {
        EXPECT_FALSE(read.has_value());
        return;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().items);
}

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
        ItemCase{"an empty text has no item", "", {}}));

TEST(WriteNames, IsOneQuotedNameAndCrLfPerRowInLevelMajorOrder)
{
    RankingTable table = DefaultTable();
    table.RankName[0][0] = "";
    table.RankName[1][9] = "Ab?<";
    table.RankName[2][3] = "************";
    std::string expected;
    for (int level = 0; level < 3; ++level)
        for (int rank = 0; rank < 10; ++rank)
            expected += "\"" + table.RankName[level][rank] + "\"\r\n";

    EXPECT_EQ(WriteNames(table), expected);
    EXPECT_EQ(WriteNames(table).substr(0, 15), "\"\"\r\n\"Vimo\"\r\n\"QX");
}

TEST(ReadNames, ReadsBackEveryNameWritten)
{
    RankingTable table = DefaultTable();
    table.RankName[0][0] = "";
    table.RankName[1][4] = "a,b c";
    table.RankName[2][9] = "\x8f\x8d\x8b\x89"; // Shift-JIS bytes stay bytes

    const auto read = ReadNames(WriteNames(table));

    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ((*read)[i], table.RankName[i / 10][i % 10]) << "item " << i;
}

} // namespace
} // namespace zubi
