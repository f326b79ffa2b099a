// NameTextTest.cpp: stored names shown as UTF-8 when they are, else decoded as code page 932.
#include "ranking/NameText.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

using namespace std::string_literals;

// Pairs stored bytes with the text DisplayName must return for them, then tests IsValidUtf8 alone
// at the limits of the encoding.
struct NameCase {
    const char* what;
    std::string bytes;
    std::string shown;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class DisplayNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameCases, ShowsTheNameAsUtf8)
{
    EXPECT_EQ(DisplayName(GetParam().bytes), GetParam().shown) << GetParam().what;
}

// The bytes C0 AF show why validity has to be strict: a lenient check would take them for a slash,
// but they are two half-width katakana. The split literals, as in "A\xFF" "B", keep the B from
// being read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameCases,
    ::testing::Values(NameCase{"ASCII", "Pum", "Pum"}, NameCase{"empty", "", ""},
                      NameCase{"UTF-8 stays", "ズビ", "ズビ"},
                      NameCase{"Shift-JIS katakana", "\x83\x59\x83\x72"s, "ズビ"},
                      NameCase{"Shift-JIS half-width katakana", "\xBD\xDE\xCB\xDE"s, "ｽﾞﾋﾞ"},
                      NameCase{"code page 932 extension (NEC circled one)", "\x87\x40"s, "①"},
                      NameCase{"invalid byte replaced, the rest kept", "A\xFF" "B"s, "A\xEF\xBF\xBD" "B"},
                      NameCase{"lead byte cut off at the end", "A\x83"s, "A\xEF\xBF\xBD"},
                      NameCase{"overlong UTF-8 is read as Shift-JIS", "\xC0\xAF"s, "ﾀｯ"},
                      NameCase{"NUL passes through", "a\0b"s, "a\0b"s}),
    test::NamedBy(&NameCase::what));

TEST(IsValidUtf8, RejectsSurrogatesAndCodesAboveTheRange)
{
    // U+10FFFF, the highest code point; the rejected ones below are U+D800, U+110000 and a
    // three-byte sequence missing its last byte.
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"s));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"s));
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"s));
    EXPECT_FALSE(IsValidUtf8("\xE3\x82"s));
}

} // namespace
} // namespace zubi
