// NameFileFuzzTest.cpp: arbitrary bytes and damaged names files go through the reader
// without a crash or a hang, and whatever it reads survives a write and a second read,
// byte-order marks and quotes included.
#include "ranking/NameText.h"
#include "ranking/store/NameFile.h"

#include <gtest/gtest.h>
#include <random>

namespace zubi {
namespace {

// Bytes that steer the reader, given more weight than the rest.
constexpr char Interesting[] = {'"', ',', '\r', '\n', ' ', '\t', 'a', 'Z', '\0', '\x83', '\xFF'};
// The byte-order mark the reader skips at the start, which random bytes almost never make.
const std::string Mark = "\xEF\xBB\xBF";

char RandomByte(std::mt19937& random)
{
    if (random() % 2 == 0)
        return Interesting[random() % sizeof Interesting];
    return static_cast<char>(random() & 0xFF);
}

// Random bytes, now and then a mark among them, and often one or two at the start.
std::string RandomText(std::mt19937& random, std::size_t maxLength)
{
    std::string text;
    const std::size_t length = random() % (maxLength + 1);
    while (text.size() < length)
        text += random() % 40 == 0 ? Mark : std::string(1, RandomByte(random));
    text.resize(length);
    for (int marks = static_cast<int>(random() % 6); marks > 0 && marks <= 2; --marks)
        text.insert(0, Mark);
    return text;
}

// One of: a byte replaced, a range deleted, bytes inserted, a range repeated, a cut, a mark
// inserted (at the start half the time).
std::string Mutate(std::string text, std::mt19937& random)
{
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        const std::size_t span = 1 + random() % 16;
        switch (random() % 6) {
        case 5: text.insert(random() % 2 ? 0 : at, Mark); break;
        case 0:
            if (!text.empty())
                text[at] = RandomByte(random);
            break;
        case 1: text.erase(at, span); break;
        case 2: text.insert(at, RandomText(random, span)); break;
        case 3: text.insert(at, text.substr(at, span)); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

// Checks one input: a successful read gives 30 names that read back the same after
// writing, and every first part of the input gives the same items or asks for more.
void CheckReader(const std::string& text)
{
    const auto names = ReadNames(text);
    const auto more = ReadItems(text, 31);
    if (!names) {
        ASSERT_FALSE(more.has_value()) << "more items read than 30";
        return;
    }
    ASSERT_EQ(names->size(), 30u);
    if (more) {
        ASSERT_TRUE(std::equal(names->begin(), names->end(), more->begin()));
    }
    RankingTable table;
    for (int i = 0; i < 30; ++i) {
        table.RankName[i / 10][i % 10] = (*names)[i];
        ASSERT_TRUE(IsValidUtf8(DisplayName((*names)[i])));
    }
    const std::string written = WriteNames(table);
    ASSERT_EQ(ReadNames(written), names) << "written as: " << ::testing::PrintToString(written.substr(0, 40));
    ASSERT_EQ(WriteNames(*ReadNames(written)), written) << "a second save changes the file";
    const std::size_t cut = text.size() / 2 + text.size() % 7;
    const ItemsRead part = ParseItems(std::string_view(text).substr(0, std::min(cut, text.size())), 30, false);
    if (part.Verdict != ItemsVerdict::NeedMore) {
        ASSERT_EQ(part.Verdict, ItemsVerdict::Read);
        ASSERT_EQ(part.Items, *names);
    }
}

TEST(NameFileFuzz, RandomBytesNeverCrashOrHang)
{
    std::mt19937 random(1234567);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText(random, 400);
        ASSERT_NO_FATAL_FAILURE(CheckReader(text)) << "input " << i;
    }
}

// Long names as an editor leaves them, quoted and bare: each reads back the same after a
// save, whichever form the writer picks.
TEST(NameFileFuzz, LongNamesReadBackTheSame)
{
    std::mt19937 random(2468);
    int readable = 0;
    for (int i = 0; i < 300; ++i) {
        std::string text = random() % 4 ? "" : Mark;
        for (int item = 0; item < 30; ++item) {
            // Lines of 2 to 6,000 bytes: a bare name, one with a quote in it, or a quoted one.
            const std::size_t length = 2 + random() % 5999;
            std::string name(length, 'n');
            switch (random() % 3) {
            case 0: break;
            case 1: name[1 + random() % (length - 1)] = '"'; break;
            default: name.front() = name.back() = '"'; break;
            }
            text += name + (random() % 2 ? "\r\n" : "\n");
        }
        ASSERT_NO_FATAL_FAILURE(CheckReader(text)) << "file " << i;
        readable += ReadNames(text).has_value();
    }
    EXPECT_GT(readable, 100) << "too few of the files could be read to prove anything";
}

TEST(NameFileFuzz, DamagedValidFilesNeverCrashOrHang)
{
    RankingTable table = DefaultTable();
    table.RankName[1][3] = "";
    table.RankName[2][7] = "\x83\x59\x83\x72";
    const std::string valid = WriteNames(table);
    std::mt19937 random(7654321);
    int readable = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string text = Mutate(valid, random);
        ASSERT_NO_FATAL_FAILURE(CheckReader(text)) << "mutation " << i;
        readable += ReadNames(text).has_value();
    }
    // Small damage mostly leaves a readable file: the oracle above was exercised.
    EXPECT_GT(readable, 1000);
}

} // namespace
} // namespace zubi
