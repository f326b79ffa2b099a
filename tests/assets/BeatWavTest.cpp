// BeatWavTest.cpp: the strike sound file: a well-formed, short, loud, clean PCM wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zubi::test {
namespace {

// Reads the whole wave file at ZUBI_BEAT_WAV and checks it as bytes, then as sound. The header
// test takes fields from the raw bytes with Tag and Le. The other tests go through Samples, which
// skips a fixed 44 bytes and so relies on the layout the header test checks. Each test reads the
// file afresh, so they share no state and need no order.
std::vector<unsigned char> ReadBeat()
{
    // A file that cannot be opened leaves the vector empty, which the size checks in the tests
    // then report.
    std::ifstream file(ZUBI_BEAT_WAV, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Little-endian: starts at the highest byte and shifts down to the lowest, so 44 AC 00 00 gives
// 0xAC44, 44100. Reading past the end throws.
std::uint32_t Le(const std::vector<unsigned char>& d, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | d.at(at + static_cast<std::size_t>(i));
    return v;
}

// Unlike Le this does not check the range: the caller must first know that at + 4 bytes exist.
std::string Tag(const std::vector<unsigned char>& d, std::size_t at)
{
    return std::string(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

std::vector<int> Samples(const std::vector<unsigned char>& d)
{
    std::vector<int> s;
    // The bound drops an odd last byte and yields no samples for a file of 44 bytes or fewer. The
    // 16-bit cast restores the sign: 0xFFFF becomes -1.
    for (std::size_t at = 44; at + 1 < d.size(); at += 2)
        s.push_back(static_cast<std::int16_t>(Le(d, at, 2)));
    return s;
}

// The player plays the file as 44.1 kHz 16-bit mono PCM with a plain 44-byte header.
TEST(BeatWav, HasACorrectRiffHeader)
{
    const auto d = ReadBeat();
    ASSERT_GE(d.size(), 44u) << ZUBI_BEAT_WAV;
    EXPECT_EQ(Tag(d, 0), "RIFF");
    EXPECT_EQ(Le(d, 4, 4), d.size() - 8);
    EXPECT_EQ(Tag(d, 8), "WAVE");
    EXPECT_EQ(Tag(d, 12), "fmt ");
    EXPECT_EQ(Le(d, 16, 4), 16u);
    EXPECT_EQ(Le(d, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(d, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(d, 24, 4), 44100u);
    EXPECT_EQ(Le(d, 28, 4), 44100u * 2);
    EXPECT_EQ(Le(d, 32, 2), 2u);
    EXPECT_EQ(Le(d, 34, 2), 16u);
    EXPECT_EQ(Tag(d, 36), "data");
    EXPECT_EQ(Le(d, 40, 4), d.size() - 44);
}

// A hit is heard at once and is over before the next tick: 120 to 200 ms.
TEST(BeatWav, IsShortAndStrikesAtOnce)
{
    const auto s = Samples(ReadBeat());
    ASSERT_FALSE(s.empty());
    const double seconds = static_cast<double>(s.size()) / 44100.0;
    EXPECT_GE(seconds, 0.120);
    EXPECT_LE(seconds, 0.200);
    // Only a strictly louder sample moves the peak, so the earliest of equals counts.
    int peakAt = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > std::abs(s[static_cast<std::size_t>(peakAt)]))
            peakAt = static_cast<int>(i);
    EXPECT_LT(peakAt, 441) << "the loudest moment should fall within the first 10 ms";
}

TEST(BeatWav, IsLoudWithoutClipping)
{
    const auto s = Samples(ReadBeat());
    ASSERT_FALSE(s.empty());
    int peak = 0;
    for (int v : s)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 32767 * 0.7);
    EXPECT_LT(peak, 32767) << "touching full scale means it clipped";
}

// No DC offset, and it dies away to silence so stopping it does not click.
TEST(BeatWav, EndsSilentlyWithoutOffset)
{
    const auto s = Samples(ReadBeat());
    // Keeps the unsigned subtractions of 44 and 441 below from wrapping round.
    ASSERT_GT(s.size(), 441u);
    double sum = 0;
    for (int v : s)
        sum += v;
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 32767 * 0.005);
    for (std::size_t i = s.size() - 44; i < s.size(); ++i)
        EXPECT_LT(std::abs(s[i]), 100) << "sample " << i;
    EXPECT_EQ(s.back(), 0);
    double early = 0, late = 0;
    for (std::size_t i = 0; i < 441; ++i) {
        early += std::abs(s[i]);
        late += std::abs(s[s.size() - 441 + i]);
    }
    // Compares the first and last 10 ms, 441 samples each.
    EXPECT_GT(early, late * 20) << "the sound should decay";
}

} // namespace
} // namespace zubi::test
