// NameFileFuzzTest.cpp: arbitrary bytes and damaged names files go through the reader
// without a crash or a hang, and whatever it reads survives a write and a second read.
#include "ranking/NameFile.h"
#include "ranking/NameText.h"

#include <gtest/gtest.h>
#include <random>

namespace zubi {
namespace {

// Bytes that steer the reader, given more weight than the rest.
constexpr char Interesting[] = {'"', ',', '\r', '\n', ' ', '\t', 'a', 'Z', '\0', '\x83', '\xFF'};

char RandomByte(std::mt19937& random)
{
    if (random() % 2 == 0)
        return Interesting[random() % sizeof Interesting];
    return static_cast<char>(random() & 0xFF);
}

std::string RandomText(std::mt19937& random, std::size_t maxLength)
{
    std::string text(random() % (maxLength + 1), '\0');
    for (char& c : text)
        c = RandomByte(random);
    return text;
}

// One of: a byte replaced, a range deleted, bytes inserted, a range repeated, a cut.
std::string Mutate(std::string text, std::mt19937& random)
{
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        const std::size_t span = 1 + random() % 16;
        switch (random() % 5) {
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
    ASSERT_EQ(ReadNames(WriteNames(table)), names);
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
