// MediaCommandsAudioTest.cpp: the media-command interpreter on the real mixer: a session of
// commands with their results and answers, the answer's buffer rules, plays that end, wave
// aliases on channels of their own, and MIDI.
#include "tests/CaseName.h"
#include "tests/sound/MixerTestKit.h"

#include <filesystem>
#include <thread>

namespace zubi::test {
namespace {

// At the kit's 44.1 kHz, 4410 samples last a tenth of a second.
constexpr size_t Short = 4410;

// Media() exists only after Build(), so a test writes its files, builds, and then sends.
class MediaCommandsTest : public MixerDiskTest {
protected:
    // Does not clear answer_ first: a caller that compares the text must fill it beforehand, or an
    // older answer could pass for a new one. The length of 15 stays below the 16 characters the
    // callers put there.
    uint32_t Send(const std::string& command) { return Send(command, answer_, 15); }
    uint32_t Send(const std::string& command, std::string& text, uint32_t length)
    {
        return Media().SendString(command, text, length);
    }
    // "playing" or "stopped" as the players read it: up to the terminating zero.
    std::string Status(const std::string& alias)
    {
        // Refilled for each query, so the text read below can only come from this one.
        answer_.assign(16, ' ');
        // Any failure gives this text, which equals neither mode, so waiting on an alias that is
        // not open runs to the deadline.
        if (Send("status " + alias + " mode") != MediaOk)
            return "(not open)";
        // Cuts the zero and the blanks behind it: "stopped", a zero and 8 blanks become the 7
        // letters.
        return answer_.substr(0, answer_.find('\0'));
    }
    // Polls, since a play ends by itself while the mixer runs. False means the time ran out, and
    // the caller has to check it.
    [[nodiscard]] bool WaitForStatus(const std::string& alias, const std::string& wanted)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Status(alias) != wanted) {
            // Tested only after a query has failed to match, so the status is read at least once,
            // and once more after each sleep.
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string answer_;
};

// An empty answer means the command must leave the buffer as it was.
struct Step {
    std::string command;
    uint32_t result;
    std::string answer; // for a status query that succeeds
};

// One session, in order: each row depends on the ones before it.
TEST_F(MediaCommandsTest, ASessionOfCommandsGivesTheseResultsAndAnswers)
{
    // A full second of sound, so the status rows that directly follow a play still find it
    // running.
    WriteWave("a.wav", MakeWave(44100, 1));
    // The whole name and both its parts exist, so the refusal in the session comes from the
    // seventh word the blank makes, not from a missing file.
    WriteWave("my file.wav", MakeWave(Short, 2));
    WriteWave("my", MakeWave(Short, 3)); // the first word of the name with a blank
    WriteWave("file.wav", MakeWave(Short, 4));
    // Used twice: as a directory that cannot be opened as a wave, and as part of a path written
    // with backslashes.
    std::filesystem::create_directory("sub");
    WriteWave("sub/b.wav", MakeWave(Short, 5));
    Build();

    // The refused second open of w leaves the first one usable, as the play after it shows. One
    // trailing blank is accepted in "stop w ", while a doubled blank after "open" makes an empty
    // word and gives MediaBadArguments. The empty command gives that result too, not
    // MediaUnknownCommand.
    const std::vector<Step> session = {
        {"status w mode", MediaNotOpen, ""},
        {"play w from 0", MediaNotOpen, ""},
        {"stop w ", MediaNotOpen, ""},
        {"close w", MediaNotOpen, ""},
        {"open a.wav type waveaudio alias w", MediaOk, ""},
        {"status w mode", MediaOk, "stopped"},
        {"open a.wav type waveaudio alias w", MediaAliasTaken, ""},
        {"play w from 0", MediaOk, ""},
        {"status w mode", MediaOk, "playing"},
        {"stop w ", MediaOk, ""},
        {"status w mode", MediaOk, "stopped"},
        {"play w", MediaOk, ""},
        {"status w mode", MediaOk, "playing"},
        {"play w from 5", MediaBadArguments, ""},
        {"status w", MediaBadArguments, ""},
        {"close w", MediaOk, ""},
        {"status w mode", MediaNotOpen, ""},
        {"stop w ", MediaNotOpen, ""},
        {"close w", MediaNotOpen, ""},
        {"open my file.wav type waveaudio alias b", MediaBadArguments, ""},
        {"status b mode", MediaNotOpen, ""},
        {"open  a.wav type waveaudio alias b", MediaBadArguments, ""},
        {"open missing.wav type waveaudio alias m", MediaCannotOpen, ""},
        {"status m mode", MediaNotOpen, ""},
        {"open a.wav type sequencer alias s", MediaCannotOpen, ""}, // a wave is no MIDI file
        {"open a.wav type cdaudio alias c", MediaBadArguments, ""},
        {"open a.wav type waveaudio", MediaBadArguments, ""},
        {"open sub type waveaudio alias d", MediaCannotOpen, ""},
        {"jump w", MediaUnknownCommand, ""},
        {"", MediaBadArguments, ""},
        {"open .\\sub\\b.wav type waveaudio alias p", MediaOk, ""},
        {"status p mode", MediaOk, "stopped"},
        {"close p", MediaOk, ""},
    };
    for (size_t i = 0; i < session.size(); ++i) {
        const Step& step = session[i];
        // Fresh blanks for each row make any write visible and keep one row's answer from
        // satisfying the next.
        answer_.assign(16, ' ');
        EXPECT_EQ(Send(step.command), step.result) << "row " << i << ": \"" << step.command << '"';
        // Both modes have 7 letters, so 7 + 1 zero + 8 untouched blanks make the 16 characters
        // compared. A mode of another length would need other padding.
        if (!step.answer.empty())
            EXPECT_EQ(answer_, step.answer + '\0' + std::string(8, ' ')) << "row " << i;
        else
            EXPECT_EQ(answer_, std::string(16, ' ')) << "row " << i << " writes no answer";
    }
}

// length is what the call is told, textSize what the string really holds; the cases let them
// disagree both ways.
struct AnswerCase {
    uint32_t length;
    size_t textSize;
    std::string expected;
};
std::ostream& operator<<(std::ostream& out, const AnswerCase& c)
{
    return out << "length " << c.length << ", text of " << c.textSize;
}
// MediaCommandsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StatusAnswers : public MediaCommandsTest, public ::testing::WithParamInterface<AnswerCase> {};

// As a C buffer of `length` characters: at most length - 1 characters and a zero, and never
// past the text's own end.
TEST_P(StatusAnswers, FitTheBufferThatWasOffered)
{
    WriteWave("a.wav", MakeWave(Short, 6));
    Build();
    ASSERT_EQ(Send("open a.wav type waveaudio alias w"), MediaOk);
    // The filler shows which characters were left alone, and the comparison below also fails if
    // the string changes its size.
    std::string text(GetParam().textSize, '#');
    EXPECT_EQ(Send("status w mode", text, GetParam().length), MediaOk);
    EXPECT_EQ(text, GetParam().expected);
}

// The smaller of length and text size, n, leaves room for n - 1 letters and the zero. Length 4 in
// 16 gives "sto", a zero and 12 fillers; length 15 in 5 gives "stop" and a zero; with n = 0
// nothing is written, yet the result is still MediaOk. The explicit counts are needed because a
// plain literal would end at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Buffers, StatusAnswers,
    ::testing::Values(AnswerCase{15, 16, std::string("stopped\0########", 16)},
                      AnswerCase{8, 8, std::string("stopped\0", 8)},
                      AnswerCase{4, 16, std::string("sto\0############", 16)},
                      AnswerCase{1, 4, std::string("\0###", 4)},
                      AnswerCase{0, 4, "####"},
                      AnswerCase{15, 5, std::string("stop\0", 5)},
                      AnswerCase{15, 0, ""}),
    [](const auto& info) {
        // Test names must be unique, and three cases share length 15, so the text size has to be
        // part of the name.
        return Named("Length", info.param.length, "Holding", info.param.textSize);
    });

TEST_F(MediaCommandsTest, AWavePlayThatHasEndedReadsStoppedAndWasMixedWhole)
{
    const Samples wave = MakeWave(Short, 7);
    WriteWave("a.wav", wave);
    Build();
    ASSERT_EQ(Send("open a.wav type waveaudio alias w"), MediaOk);
    ASSERT_EQ(Send("play w from 0"), MediaOk);
    EXPECT_EQ(Status("w"), "playing");
    ASSERT_TRUE(WaitForStatus("w", "stopped"));
    // The status can change before the last samples reach the output, so the test waits for the
    // lag as well before Finish() closes the device.
    const size_t ended = Output().Bytes();
    ASSERT_TRUE(Output().WaitForBytes(ended + Output().Lag()));
    const auto copies = FindCopies(Finish(), {&wave});
    // Exactly one copy of full length is wanted. Its start depends on timing and is taken from the
    // result itself, with 0 standing in when nothing was found, so that copies[0] is not read from
    // an empty list.
    EXPECT_EQ(copies, (std::vector<Copy>{{0, copies.empty() ? 0 : copies[0].start, Short}}))
        << Describe(copies);
}

// Stopping one wave alias must not touch another alias's play.
TEST_F(MediaCommandsTest, WaveAliasesPlayOnChannelsOfTheirOwn)
{
    WriteWave("a.wav", MakeWave(441000, 8)); // ten seconds: still playing at the end
    WriteWave("b.wav", MakeWave(441000, 9));
    Build();
    ASSERT_EQ(Send("open a.wav type waveaudio alias one"), MediaOk);
    ASSERT_EQ(Send("open b.wav type waveaudio alias two"), MediaOk);
    ASSERT_EQ(Send("play one from 0"), MediaOk);
    ASSERT_EQ(Send("play two from 0"), MediaOk);
    EXPECT_EQ(Status("one"), "playing");
    EXPECT_EQ(Status("two"), "playing");
    ASSERT_EQ(Send("stop one"), MediaOk);
    EXPECT_EQ(Status("one"), "stopped");
    EXPECT_EQ(Status("two"), "playing");
    ASSERT_EQ(Send("close two"), MediaOk);
    // Closing two leaves one open: it still answers, and as stopped.
    EXPECT_EQ(Status("one"), "stopped");
}

TEST_F(MediaCommandsTest, AMidiFilePlaysThroughTheSequencerAndEnds)
{
    WriteMidi("tune.mid");
    Build();
    ASSERT_EQ(Send("open tune.mid type sequencer alias m"), MediaOk);
    EXPECT_EQ(Status("m"), "stopped");
    ASSERT_EQ(Send("play m from 0"), MediaOk);
    EXPECT_EQ(Status("m"), "playing");
    ASSERT_TRUE(WaitForStatus("m", "stopped")) << "the tune never ended";
    ASSERT_TRUE(Output().WaitForBytes(Output().Bytes() + Output().Lag()));
    // More than a tenth of a second of sound is enough here; the rendered notes are not compared
    // with a known wave.
    EXPECT_GT(NonSilentSamples(Finish()), 4410u) << "the tune was not heard";
}

TEST_F(MediaCommandsTest, AnotherSequencerTakesOverTheMusicAndTheFirstReadsStopped)
{
    WriteMidi("one.mid");
    WriteMidi("two.mid");
    Build();
    ASSERT_EQ(Send("open one.mid type sequencer alias one"), MediaOk);
    ASSERT_EQ(Send("open two.mid type sequencer alias two"), MediaOk);
    ASSERT_EQ(Send("play one from 0"), MediaOk);
    ASSERT_EQ(Send("play two from 0"), MediaOk);
    // No command named one since its play: starting two alone changed its status.
    EXPECT_EQ(Status("one"), "stopped");
    EXPECT_EQ(Status("two"), "playing");
    // Stopping an alias that has already lost the music still succeeds.
    ASSERT_EQ(Send("stop one"), MediaOk);
    EXPECT_EQ(Status("two"), "playing") << "stopping one must not stop the other's music";
    ASSERT_EQ(Send("close one"), MediaOk);
    EXPECT_EQ(Status("two"), "playing");
}

TEST_F(MediaCommandsTest, SevenWaveAliasesAtMost)
{
    WriteWave("a.wav", MakeWave(Short, 11));
    Build();
    // All seven share one file and none is played, so it is the open that takes a channel.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Send("open a.wav type waveaudio alias w" + std::to_string(i)), MediaOk) << i;
    EXPECT_EQ(Send("open a.wav type waveaudio alias w8"), MediaNoChannel);
    ASSERT_EQ(Send("close w3"), MediaOk);
    // The same name works now, so the refused open above did not leave w8 taken.
    EXPECT_EQ(Send("open a.wav type waveaudio alias w8"), MediaOk) << "a closed alias frees its channel";
}

} // namespace
} // namespace zubi::test
