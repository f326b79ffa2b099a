// RankJournalTest.cpp: a journal reads back only when it is whole and unchanged.
#include "ranking/store/RankJournal.h"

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

// Bytes added before the checksum, or after it, with the checksum made anew over them: the
// lengths in the head no longer add up, and nothing but the head says where the names end.
TEST(RankJournal, BytesAddedUnderANewChecksumAreRefused)
{
    const std::string whole = EncodeJournal(Pair);
    const std::string body = whole.substr(0, whole.size() - 4);
    const auto sealed = [](const std::string& bytes) {
        std::string out = bytes;
        const uint32_t crc = Crc32(bytes);
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(crc >> (8 * i) & 0xFF);
        return out;
    };
    ASSERT_EQ(sealed(body), whole) << "the test seals as the journal does";
    EXPECT_FALSE(DecodeJournal(sealed(body + "\"X\"\r\n"))) << "a name added to the names";
    EXPECT_FALSE(DecodeJournal(sealed(whole))) << "bytes after the old checksum";
    EXPECT_FALSE(DecodeJournal(sealed(body.substr(0, body.size() - 1)))) << "a byte taken off";
}

} // namespace
} // namespace zubi
