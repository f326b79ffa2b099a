// StrikeVoiceTest.cpp: the strike voice driven by a thread that calls it as SDL's audio thread
// does: what each buffer holds, and that the thread sleeps while nothing sounds.
#include "sound/StrikeVoice.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <numeric>

namespace zubi::test {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t Silence = 0x80;
constexpr uint8_t S = Silence;

VoiceSound Sound(size_t length, uint8_t first)
{
    auto bytes = std::make_shared<Bytes>(length);
    std::iota(bytes->begin(), bytes->end(), first); // never the silence value in these tests
    return bytes;
}

Bytes Fill(StrikeVoice& voice, int length)
{
    Bytes out(static_cast<size_t>(length), 0xEE);
    voice.Fill(out.data(), length);
    return out;
}

// True when the call is still blocked after a generous while; the future is then left running.
bool StillBlocked(std::future<Bytes>& call)
{
    return call.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout;
}

struct BufferCase {
    const char* what;
    size_t soundLength;
    size_t leadFrames;
    std::vector<Bytes> buffers; // what the buffers of 4 bytes hold after the play
};
std::ostream& operator<<(std::ostream& out, const BufferCase& c)
{
    return out << c.what;
}
class VoiceBuffers : public ::testing::TestWithParam<BufferCase> {};

TEST_P(VoiceBuffers, HoldTheLeadThenTheSoundFromItsFirstByteThenSilence)
{
    const BufferCase& c = GetParam();
    StrikeVoice voice(Silence, 2);
    voice.Play(Sound(c.soundLength, 1), c.leadFrames);
    for (size_t i = 0; i < c.buffers.size(); ++i)
        EXPECT_EQ(Fill(voice, 4), c.buffers[i]) << "buffer " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Plays, VoiceBuffers,
    ::testing::Values(
        BufferCase{"shorter than a buffer", 2, 0, {{1, 2, S, S}, {S, S, S, S}}},
        BufferCase{"across buffers", 6, 0, {{1, 2, 3, 4}, {5, 6, S, S}, {S, S, S, S}}},
        BufferCase{"after a lead of one frame", 6, 1, {{S, S, 1, 2}, {3, 4, 5, 6}, {S, S, S, S}}},
        BufferCase{"after a lead longer than a buffer", 2, 3, {{S, S, S, S}, {S, S, 1, 2}, {S, S, S, S}}},
        BufferCase{"less than a frame is nothing", 1, 2, {{S, S, S, S}}}),
    NamedBy(&BufferCase::what));

TEST(StrikeVoice, ANewPlayCutsTheOldOneAndStartsInTheNextBuffer)
{
    StrikeVoice voice(Silence, 1);
    voice.Play(Sound(8, 1));
    EXPECT_EQ(Fill(voice, 4), (Bytes{1, 2, 3, 4}));
    voice.Play(Sound(3, 100));
    EXPECT_FALSE(voice.Silent());
    EXPECT_EQ(Fill(voice, 4), (Bytes{100, 101, 102, S}));
    EXPECT_TRUE(voice.Silent()) << "mixed to its end";
    voice.Play(Sound(8, 1));
    voice.Stop();
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S}));
}

// The audio thread must not wake for every buffer while the game is silent.
TEST(StrikeVoice, AfterOneSilentBufferTheNextFillSleepsUntilAHit)
{
    StrikeVoice voice(Silence, 1);
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S})) << "the first silent buffer goes out";
    auto call = std::async(std::launch::async, [&] { return Fill(voice, 4); });
    ASSERT_TRUE(StillBlocked(call)) << "a second silent buffer was mixed instead of sleeping";
    voice.Play(Sound(2, 7));
    EXPECT_EQ(call.get(), (Bytes{7, 8, S, S})) << "woken by the hit, with the hit in the buffer";
}

TEST(StrikeVoice, AStopWhileAsleepLeavesItAsleepAndEndSleepingWakesItForGood)
{
    StrikeVoice voice(Silence, 1);
    Fill(voice, 4);
    auto call = std::async(std::launch::async, [&] { return Fill(voice, 4); });
    ASSERT_TRUE(StillBlocked(call));
    voice.Stop();
    ASSERT_TRUE(StillBlocked(call));
    voice.EndSleeping(); // what a close does before it takes SDL's device lock
    EXPECT_EQ(call.get(), (Bytes{S, S, S, S}));
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S})) << "no sleep any more once ending";
}

} // namespace
} // namespace zubi::test
