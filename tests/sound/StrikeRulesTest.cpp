// StrikeRulesTest.cpp: the strike's rules on a clock the test sets, with no sleep: the start
// limit, the stall limit, the lead, when the stream falls quiet and when it closes, a quit in a
// stall; then the one loop every back end runs, against a stream that only records.
#include "sound/StrikeRules.h"
#include "sound/StrikeStream.h"
#include "sound/StrikeVoice.h"
#include "tests/CaseName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <numeric>

namespace zubi::test {
namespace {

using namespace std::chrono_literals;
using Step = StrikeRules::Step;
using Letters = StrikeMailbox::Letters;

const SoundClock::time_point T0 = SoundClock::time_point{} + 10h;
constexpr int Rate = 44100;
constexpr size_t StrikeFrames = 4410; // 100 ms

Letters Held(uint64_t strikes)
{
    Letters letters;
    letters.held = true;
    letters.strikes = strikes;
    return letters;
}

Letters Released(uint64_t strikes, SoundClock::time_point at)
{
    Letters letters;
    letters.strikes = strikes;
    letters.released = at;
    return letters;
}

// Rules whose stream is ready at T0, no hit yet.
StrikeRules ReadyRules()
{
    StrikeRules rules(0);
    rules.Ready(Held(0));
    return rules;
}

VoiceSound Sound(size_t bytes)
{
    auto samples = std::make_shared<std::vector<uint8_t>>(bytes);
    std::iota(samples->begin(), samples->end(), uint8_t{1});
    return samples;
}

struct StartCase {
    const char* name;
    std::chrono::milliseconds firstBlock; // after the hit
    bool heard;
};
std::ostream& operator<<(std::ostream& out, const StartCase& c)
{
    return out << c.name;
}
class StartLimits : public ::testing::TestWithParam<StartCase> {};

// A hit is begun by the first block after it or not at all: a device that takes a block 101 ms
// after the hit (a server that stalled and resumes) plays nothing of it.
TEST_P(StartLimits, AHitNotBegunWithinAHundredMillisecondsIsDropped)
{
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    const StrikePlan plan = rules.Plan(StrikeFrames, 0, Rate, T0);
    StrikeVoice voice;
    voice.SetFormat(0, 1);
    voice.Play(Sound(StrikeFrames), plan.leadFrames, plan.startBy);
    std::vector<uint8_t> block(256);
    const StrikeVoice::Filled filled = voice.FillFrames(block.data(), block.size(), 0, T0 + GetParam().firstBlock);
    EXPECT_EQ(filled.sounded, GetParam().heard ? block.size() : 0u);
    EXPECT_EQ(block[0], GetParam().heard ? 1 : 0) << "the strike's first byte";
    EXPECT_EQ(voice.Silent(), !GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(FirstBlocks, StartLimits,
                         ::testing::Values(StartCase{"After99ms", 99ms, true}, StartCase{"After100ms", 100ms, true},
                                           StartCase{"After101ms", 101ms, false}),
                         NamedBy(&StartCase::name));

struct StallCase {
    const char* name;
    std::chrono::milliseconds secondHit; // after the first, whose round trip is unanswered
    bool answered;                       // before the second hit
    Step step;                           // for the second hit
};
std::ostream& operator<<(std::ostream& out, const StallCase& c)
{
    return out << c.name;
}
class StallLimits : public ::testing::TestWithParam<StallCase> {};

// A server that has left a round trip unanswered for more than 100 ms is stalled: a hit then
// is not handed to it at all, until it answers.
TEST_P(StallLimits, AHitIsNotHandedToAServerSilentForMoreThanAHundredMilliseconds)
{
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    rules.Asked(T0);
    if (GetParam().answered)
        rules.Answered();
    EXPECT_EQ(rules.OnLetters(Held(2), T0 + GetParam().secondHit), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    SecondHits, StallLimits,
    ::testing::Values(StallCase{"UnansweredFor100ms", 100ms, false, Step::Strike},
                      StallCase{"UnansweredFor101ms", 101ms, false, Step::Wait},
                      StallCase{"UnansweredFor5s", 5s, false, Step::Wait},
                      StallCase{"AnsweredThen5sLater", 5s, true, Step::Strike}),
    NamedBy(&StallCase::name));

// The stall is measured from the oldest unanswered round trip, not from the latest.
TEST(StrikeRules, TheStallCountsFromTheOldestUnansweredRoundTrip)
{
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    rules.Asked(T0);
    ASSERT_EQ(rules.OnLetters(Held(2), T0 + 60ms), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0 + 60ms);
    rules.Asked(T0 + 60ms);
    EXPECT_EQ(rules.OnLetters(Held(3), T0 + 120ms), Step::Wait);
}

// Hits asked for before the stream was on the server are dropped, also the ones between the
// rules' start and the ready; a quit is a quit in every state, also in a stall.
TEST(StrikeRules, HitsBeforeTheReadyAreDroppedAndAQuitLeavesInAStall)
{
    StrikeRules rules(3);
    EXPECT_EQ(rules.OnLetters(Held(4), T0), Step::Wait) << "not ready";
    rules.Ready(Held(5));
    EXPECT_EQ(rules.OnLetters(Held(5), T0), Step::Wait) << "asked for while it opened";
    EXPECT_EQ(rules.OnLetters(Held(6), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    rules.Asked(T0);
    Letters quit = Held(6);
    quit.quit = true;
    EXPECT_EQ(rules.OnLetters(quit, T0 + 10s), Step::Quit);
    EXPECT_EQ(rules.OnTime(quit, T0 + 10s, false), Step::Quit);
}

// The strike ends after its lead and its sound; a report that it played out before 20 ms
// ahead of that end is another's (the flush's underflow), and the strike falls quiet at the
// first report after, or 1 s after its end at the latest.
struct QuietCase {
    const char* name;
    size_t leadFrames;
    std::chrono::milliseconds at; // after the hit
    bool playedOut;
    Step step;
};
std::ostream& operator<<(std::ostream& out, const QuietCase& c)
{
    return out << c.name;
}
class QuietAfterTheStrike : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietAfterTheStrike, TheStreamFallsQuietOnlyOnceTheStrikeAndItsLeadHavePlayed)
{
    const QuietCase& c = GetParam();
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    const StrikePlan plan = rules.Plan(StrikeFrames, c.leadFrames, Rate, T0);
    EXPECT_EQ(plan.leadFrames, c.leadFrames);
    EXPECT_EQ(plan.end - T0, std::chrono::duration_cast<SoundClock::duration>(
                                 std::chrono::duration<double>((StrikeFrames + c.leadFrames) / double(Rate))));
    EXPECT_EQ(rules.OnTime(Held(1), T0 + c.at, c.playedOut), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, QuietAfterTheStrike,
    ::testing::Values(QuietCase{"PlayedOutReportedEarly", 0, 79ms, true, Step::Wait},
                      QuietCase{"PlayedOut20msBeforeTheEnd", 0, 80ms, true, Step::Quiet},
                      QuietCase{"PlayedOutAtTheEnd", 0, 100ms, true, Step::Quiet},
                      QuietCase{"ALeadOf10msMovesTheEnd", 441, 89ms, true, Step::Wait},
                      QuietCase{"ALeadOf10msPlayedOut", 441, 90ms, true, Step::Quiet},
                      QuietCase{"NotPlayedOutAfterTheEnd", 0, 1099ms, false, Step::Wait},
                      QuietCase{"NotPlayedOutASecondAfterTheEnd", 0, 1100ms, false, Step::Quiet}),
    NamedBy(&QuietCase::name));

// Quiet once per strike: the next wake is the close, not another quiet.
TEST(StrikeRules, QuietOncePerStrikeAndTheWakesLeadToIt)
{
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    EXPECT_EQ(rules.NextWake(Held(1), T0), T0 + 80ms) << "20 ms before the end";
    EXPECT_EQ(rules.NextWake(Held(1), T0 + 95ms), T0 + 115ms) << "every 20 ms after";
    EXPECT_EQ(rules.NextWake(Held(1), T0 + 1095ms), T0 + 1100ms) << "a second after the end at the latest";
    EXPECT_EQ(rules.OnTime(Held(1), T0 + 100ms, true), Step::Quiet);
    EXPECT_EQ(rules.OnTime(Held(1), T0 + 200ms, true), Step::Wait);
    EXPECT_EQ(rules.NextWake(Held(1), T0 + 200ms), SoundClock::time_point::max()) << "held and silent: nothing";
}

// Closed 2 s after the release and 2 s after the last sound, whichever is later: not a tick
// before, and the wake asked for is that very moment.
struct CloseCase {
    const char* name;
    std::chrono::milliseconds release;  // after a strike of 100 ms at T0
    std::chrono::milliseconds closeAt;  // after T0
};
std::ostream& operator<<(std::ostream& out, const CloseCase& c)
{
    return out << c.name;
}
class CloseTimes : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseTimes, TheStreamClosesTwoSecondsAfterTheReleaseAndTheLastSound)
{
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    ASSERT_EQ(rules.OnTime(Held(1), T0 + 100ms, true), Step::Quiet);
    const Letters released = Released(1, T0 + GetParam().release);
    const SoundClock::time_point closeAt = T0 + GetParam().closeAt;
    EXPECT_EQ(rules.NextWake(released, T0 + GetParam().release), closeAt);
    EXPECT_EQ(rules.OnTime(released, closeAt - 1ns, false), Step::Wait);
    EXPECT_EQ(rules.OnTime(released, closeAt, false), Step::Close);
    EXPECT_EQ(rules.OnTime(Held(1), closeAt + 10s, false), Step::Wait) << "held again: open";
}

INSTANTIATE_TEST_SUITE_P(Releases, CloseTimes,
                         ::testing::Values(CloseCase{"ReleasedLongAfterTheStrike", 5000ms, 7000ms},
                                           CloseCase{"ReleasedAfterTheStrike", 100ms, 2100ms},
                                           CloseCase{"ReleasedDuringTheStrike", 40ms, 2100ms}),
                         NamedBy(&CloseCase::name));

// No strike: the close counts from the release alone; a cut strike's end is the cut.
TEST(StrikeRules, WithoutASoundTheCloseCountsFromTheRelease)
{
    StrikeRules fresh(0);
    EXPECT_EQ(fresh.OnTime(Released(0, T0), T0 + 2s, false), Step::Close) << "not even ready: closed all the same";
    StrikeRules rules = ReadyRules();
    ASSERT_EQ(rules.OnLetters(Held(1), T0), Step::Strike);
    rules.Plan(StrikeFrames, 0, Rate, T0);
    rules.Cut(T0 + 10ms);
    EXPECT_EQ(rules.OnTime(Released(1, T0), T0 + 2010ms, true), Step::Quiet);
    EXPECT_EQ(rules.OnTime(Released(1, T0), T0 + 2010ms, true), Step::Close);
}

// The loop every back end runs, against a stream that does what a script says at each wait,
// on the script's clock.
SoundClock::time_point scriptNow = T0;
SoundClock::time_point ScriptClock()
{
    return scriptNow;
}

class ScriptedStream final : public StrikeStream {
public:
    using Wake = std::function<News(SoundClock::time_point until)>;
    explicit ScriptedStream(std::deque<Wake> wakes) : wakes_(std::move(wakes)) {}
    Opened Open(int) override { return Opened::Yes; }
    News Wait(SoundClock::time_point until) override
    {
        untils.push_back(until);
        if (wakes_.empty()) {
            ADD_FAILURE() << "waited once more than the script has wakes";
            News failed;
            failed.failed = true;
            return failed;
        }
        Wake wake = std::move(wakes_.front());
        wakes_.pop_front();
        return wake(until);
    }
    AudioFormat Format() const override { return AudioFormat{Rate, SampleFormat::S16, 1, 0}; }
    size_t LeadFrames() const override { return 0; }
    bool Play(const VoiceSound& sound, const StrikePlan& plan) override
    {
        plays.push_back({sound->size() / 2, plan.end});
        return true;
    }
    void Stop() override { ++stops; }
    void Quiet() override { ++quiets; }

    struct Played {
        size_t frames;
        SoundClock::time_point end;
    };
    std::vector<Played> plays;
    std::vector<SoundClock::time_point> untils;
    int stops = 0;
    int quiets = 0;

private:
    std::deque<Wake> wakes_;
};

class StrikeSession : public ::testing::Test {
protected:
    StrikeSession()
    {
        scriptNow = T0;
        ::chdir(dir_.Path().c_str());
    }
    ~StrikeSession() override { ::chdir("/"); }
    static StrikeStream::News Ready()
    {
        StrikeStream::News news;
        news.ready = true;
        return news;
    }
    // A beat.wav of frames (100 ms by default), mono 16 bit at the stream's rate.
    void WriteBeat(uint32_t frames = StrikeFrames)
    {
        std::FILE* file = std::fopen("beat.wav", "wb");
        const uint32_t data = frames * 2;
        const auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>(v >> (8 * i)) & 0xff, file); };
        const auto le16 = [&](uint16_t v) { std::fputc(v & 0xff, file); std::fputc(v >> 8, file); };
        std::fputs("RIFF", file);
        le32(36 + data);
        std::fputs("WAVEfmt ", file);
        le32(16);
        le16(1);
        le16(1);
        le32(Rate);
        le32(Rate * 2);
        le16(2);
        le16(16);
        std::fputs("data", file);
        le32(data);
        for (uint32_t i = 0; i < frames; ++i)
            le16(static_cast<uint16_t>(i * 7 + 1));
        std::fclose(file);
    }

    test::TempDir dir_; // the beat.wav of the test, removed with it
    StrikeMailbox mailbox_;
    BeatFile beat_;
};

// A hit in a stall is not handed over, and a quit in it leaves at once, with no further wait.
TEST_F(StrikeSession, AHitInAStallIsDroppedAndAQuitInItLeavesAtOnce)
{
    WriteBeat();
    mailbox_.Hold(true);
    mailbox_.Strike(); // before the stream is ready: dropped
    ScriptedStream stream({
        [&](auto) { return Ready(); },
        [&](auto) {
            scriptNow += 1ms;
            mailbox_.Strike();
            return StrikeStream::News{};
        },
        [&](auto) {
            scriptNow += 101ms; // the hit's round trip unanswered
            mailbox_.Strike();
            return StrikeStream::News{};
        },
        [&](auto) {
            scriptNow += 5s;
            mailbox_.Quit();
            return StrikeStream::News{};
        },
    });
    EXPECT_EQ(ServeStrikes(stream, mailbox_, beat_, ScriptClock), StrikeBackEnd::End::Quit);
    ASSERT_EQ(stream.plays.size(), 1u) << "the hit before the ready or the one in the stall was played";
    EXPECT_EQ(stream.plays[0].frames, StrikeFrames);
    EXPECT_EQ(stream.untils.size(), 4u);
}

// The loop waits exactly until the rules' next moment: the quiet, then the close two seconds
// after the release, and closes there.
TEST_F(StrikeSession, TheLoopWakesForTheQuietAndClosesTwoSecondsAfterTheRelease)
{
    WriteBeat();
    mailbox_.Hold(true);
    const auto answered = [] {
        StrikeStream::News news;
        news.answered = true;
        return news;
    };
    ScriptedStream stream({
        [&](auto) { return Ready(); },
        [&](auto) {
            mailbox_.Strike();
            return StrikeStream::News{};
        },
        [&](auto) {
            scriptNow += 1ms;
            return answered();
        },
        [&](auto until) {
            scriptNow = until;
            StrikeStream::News news;
            news.playedOut = true;
            return news;
        },
        [&](auto) {
            mailbox_.Hold(false);
            return StrikeStream::News{};
        },
        [&](auto until) {
            scriptNow = until;
            return StrikeStream::News{};
        },
    });
    // The release is stamped by the mailbox's own clock; the script's clock starts at T0.
    EXPECT_EQ(ServeStrikes(stream, mailbox_, beat_, ScriptClock), StrikeBackEnd::End::Closed);
    ASSERT_EQ(stream.plays.size(), 1u);
    EXPECT_EQ(stream.quiets, 1);
    ASSERT_EQ(stream.untils.size(), 6u);
    EXPECT_EQ(stream.untils[3], stream.plays[0].end - EarlyPlayedOut) << "woken for the quiet";
    const SoundClock::time_point released = mailbox_.Read().released;
    EXPECT_EQ(stream.untils[5], std::max(released, stream.plays[0].end) + CloseDelay) << "woken for the close";
}

// A wait that reports the last strike played out and brings a new hit reports nothing of the
// new one: even a strike shorter than the early report's margin (a beat.wav of 10 ms) is not
// made quiet the moment it is handed over.
TEST_F(StrikeSession, APlayedOutReportBesideANewHitIsTheLastStrikes)
{
    WriteBeat(Rate / 100);
    mailbox_.Hold(true);
    const auto playedOutAndAHit = [&](SoundClock::time_point until) {
        scriptNow = until;
        mailbox_.Strike();
        StrikeStream::News news;
        news.playedOut = true;
        return news;
    };
    ScriptedStream stream({
        [&](auto) { return Ready(); },
        [&](auto) {
            mailbox_.Strike();
            return StrikeStream::News{};
        },
        playedOutAndAHit,
        [&](auto) {
            mailbox_.Quit();
            return StrikeStream::News{};
        },
    });
    EXPECT_EQ(ServeStrikes(stream, mailbox_, beat_, ScriptClock), StrikeBackEnd::End::Quit);
    EXPECT_EQ(stream.plays.size(), 2u);
    EXPECT_EQ(stream.quiets, 0) << "the second strike fell quiet as it was handed over";
}

} // namespace
} // namespace zubi::test
