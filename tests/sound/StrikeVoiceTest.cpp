// StrikeVoiceTest.cpp: the strike voice driven by a thread that calls it as a device's data
// thread does: what each buffer holds, and that a sleeping voice's thread sleeps while nothing
// sounds. (When a strike is dropped is in StrikeRulesTest.)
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
const SoundClock::time_point Now = SoundClock::time_point{} + std::chrono::hours(1);
const SoundClock::time_point Later = Now + std::chrono::hours(1); // a start limit never reached

// A voice that sleeps when silent, as SDL's callback has it, with frames of frameBytes.
struct SleepingVoice : StrikeVoice {
    explicit SleepingVoice(size_t frameBytes) : StrikeVoice(WhenSilent::Sleeps) { SetFormat(Silence, frameBytes); }
};

VoiceSound Sound(size_t length, uint8_t first)
{
    auto bytes = std::make_shared<Bytes>(length);
    std::iota(bytes->begin(), bytes->end(), first); // never the silence value in these tests
    return bytes;
}

Bytes Fill(StrikeVoice& voice, int length)
{
    Bytes out(static_cast<size_t>(length), 0xEE);
    voice.Fill(out.data(), length, Now);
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
    SleepingVoice voice(2);
    voice.Play(Sound(c.soundLength, 1), c.leadFrames, Later);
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
    SleepingVoice voice(1);
    voice.Play(Sound(8, 1), 0, Later);
    EXPECT_EQ(Fill(voice, 4), (Bytes{1, 2, 3, 4}));
    voice.Play(Sound(3, 100), 0, Later);
    EXPECT_FALSE(voice.Silent());
    EXPECT_EQ(Fill(voice, 4), (Bytes{100, 101, 102, S}));
    EXPECT_TRUE(voice.Silent()) << "mixed to its end";
    voice.Play(Sound(8, 1), 0, Later);
    voice.Stop();
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S}));
}

// The audio thread must not wake for every buffer while the game is silent.
TEST(StrikeVoice, AfterOneSilentBufferTheNextFillSleepsUntilAHit)
{
    SleepingVoice voice(1);
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S})) << "the first silent buffer goes out";
    auto call = std::async(std::launch::async, [&] { return Fill(voice, 4); });
    ASSERT_TRUE(StillBlocked(call)) << "a second silent buffer was mixed instead of sleeping";
    voice.Play(Sound(2, 7), 0, Later);
    EXPECT_EQ(call.get(), (Bytes{7, 8, S, S})) << "woken by the hit, with the hit in the buffer";
}

TEST(StrikeVoice, AStopWhileAsleepLeavesItAsleepAndEndSleepingWakesItForGood)
{
    SleepingVoice voice(1);
    Fill(voice, 4);
    auto call = std::async(std::launch::async, [&] { return Fill(voice, 4); });
    ASSERT_TRUE(StillBlocked(call));
    voice.Stop();
    ASSERT_TRUE(StillBlocked(call));
    voice.EndSleeping(); // what a close does before it takes SDL's device lock
    EXPECT_EQ(call.get(), (Bytes{S, S, S, S}));
    EXPECT_EQ(Fill(voice, 4), (Bytes{S, S, S, S})) << "no sleep any more once ending";
}

// A data thread that must not block: whole frames of the format the voice holds, and a format
// the server negotiates anew cuts what plays, so a block is never written in a frame size it
// was not read in.
TEST(StrikeVoice, FillsWholeFramesOfItsFormatAndANewFormatCutsWhatPlays)
{
    StrikeVoice voice(StrikeVoice::WhenSilent::Returns);
    voice.SetFormat(0, 4);
    voice.Play(Sound(16, 1), 0, Later);
    Bytes out(10, 0xEE);
    StrikeVoice::Filled filled = voice.FillFrames(out.data(), out.size(), 0, Now);
    EXPECT_EQ(filled.bytes, 8u) << "two whole frames of four bytes fit in ten";
    EXPECT_EQ(filled.sounded, 8u);
    EXPECT_EQ(filled.frameBytes, 4u);
    EXPECT_EQ(out, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE}));
    voice.SetFormat(0, 2);
    EXPECT_TRUE(voice.Silent()) << "a strike read in four-byte frames goes on in two-byte ones";
    filled = voice.FillFrames(out.data(), out.size(), 3, Now);
    EXPECT_EQ(filled.bytes, 6u) << "three frames asked for";
    EXPECT_EQ(filled.sounded, 0u);
    EXPECT_EQ(filled.frameBytes, 2u);
    filled = voice.FillFrames(out.data(), out.size(), 0, Now);
    EXPECT_EQ(filled.bytes, 10u) << "silent fills never sleep in a voice that returns";
}

} // namespace
} // namespace zubi::test
