// StrikeVoiceTest.cpp: the strike voice driven by a thread that calls it as the audio thread
// does: what each buffer holds, and that the thread sleeps while nothing sounds.
#include "sound/StrikeVoice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <thread>

namespace zubi::test {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t Silence = 0x80;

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
    bool loop;
    std::vector<Bytes> buffers; // what four buffers of 4 bytes hold after the play
};
std::ostream& operator<<(std::ostream& out, const BufferCase& c)
{
    return out << c.what;
}
class VoiceBuffers : public ::testing::TestWithParam<BufferCase> {};

TEST_P(VoiceBuffers, HoldTheSoundFromItsFirstByteAndSilenceAfterIt)
{
    const BufferCase& c = GetParam();
    StrikeVoice voice(Silence, 2);
    voice.Play(Sound(c.soundLength, 1), c.loop);
    for (size_t i = 0; i < c.buffers.size(); ++i)
        EXPECT_EQ(Fill(voice, 4), c.buffers[i]) << "buffer " << i;
}

constexpr uint8_t S = Silence;
INSTANTIATE_TEST_SUITE_P(
    Plays, VoiceBuffers,
    ::testing::Values(
        BufferCase{"shorter than a buffer", 2, false, {{1, 2, S, S}, {S, S, S, S}}},
        BufferCase{"across buffers", 6, false, {{1, 2, 3, 4}, {5, 6, S, S}, {S, S, S, S}}},
        BufferCase{"looped without a gap", 6, true, {{1, 2, 3, 4}, {5, 6, 1, 2}, {3, 4, 5, 6}, {1, 2, 3, 4}}},
        BufferCase{"less than a frame is nothing", 1, true, {{S, S, S, S}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(StrikeVoice, ANewPlayCutsTheOldOneAndStartsInTheNextBuffer)
{
    StrikeVoice voice(Silence, 1);
    voice.Play(Sound(8, 1), false);
    EXPECT_EQ(Fill(voice, 4), (Bytes{1, 2, 3, 4}));
    voice.Play(Sound(3, 100), false);
    EXPECT_EQ(Fill(voice, 4), (Bytes{100, 101, 102, S}));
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
    EXPECT_TRUE(voice.Quiet());
    voice.Play(Sound(2, 7), false);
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

TEST(StrikeVoice, WaitToEndWaitsForThePlayToFinishAndInterruptCancelsIt)
{
    StrikeVoice voice(Silence, 1);
    voice.Play(Sound(6, 1), false);
    auto ending = std::async(std::launch::async, [&] { return voice.WaitToEnd(); });
    ASSERT_EQ(ending.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "ended while the sound still played";
    Fill(voice, 4);
    Fill(voice, 4); // the sound's end
    EXPECT_TRUE(ending.get());

    StrikeVoice looping(Silence, 1);
    looping.Play(Sound(6, 1), true);
    auto waiting = std::async(std::launch::async, [&] { return looping.WaitToEnd(); });
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    looping.Interrupt(); // held again before the loop was stopped
    EXPECT_FALSE(waiting.get());
    EXPECT_EQ(Fill(looping, 4), (Bytes{1, 2, 3, 4})) << "an interrupted end leaves the sound alone";
}

TEST(StrikeVoice, WaitUntilSilentReturnsWhenAPlayOnceHasBeenMixedWhole)
{
    StrikeVoice voice(Silence, 1);
    voice.Play(Sound(6, 1), false);
    std::atomic<int> filled{0};
    std::thread audio([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Fill(voice, 4);
            ++filled;
        }
    });
    voice.WaitUntilSilent();
    EXPECT_GE(filled.load(), 1) << "returned before the sound was mixed";
    audio.join();
}

} // namespace
} // namespace zubi::test
