// RankJournalTest.cpp: a journal reads back only when it is whole and unchanged.
#include "ranking/RankJournal.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

using namespace std::string_literals;

const RankPair Pair{"\x01\x02"s + std::string(58, '\x7F'), "\"Pum\"\r\n\"a\x00b\"\r\n"s};

TEST(RankJournal, AWholeJournalGivesBackItsPair)
{
    EXPECT_EQ(DecodeJournal(EncodeJournal(Pair)), Pair);
    EXPECT_EQ(DecodeJournal(EncodeJournal({})), RankPair{});
}

TEST(RankJournal, TheChecksumIsTheCommonCrc32)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

// Every way a journal can be cut short, changed or padded is refused.
TEST(RankJournal, ACutChangedOrPaddedJournalIsRefused)
{
    const std::string whole = EncodeJournal(Pair);
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(DecodeJournal(whole.substr(0, length))) << "cut to " << length;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = whole;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_FALSE(DecodeJournal(changed)) << "byte " << at << " bit " << bit;
        }
    }
    EXPECT_FALSE(DecodeJournal(whole + "\0"s));
    EXPECT_FALSE(DecodeJournal(std::string(whole.size(), '\0')));
}

} // namespace
} // namespace zubi
