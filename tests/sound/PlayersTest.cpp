// PlayersTest.cpp: PlayWave's flags and the command sequences and polling of LoopWave and
// LoopMidi, against recording fakes.
#include "sound/never_called/LoopingPlayers.h"
#include "sound/never_called/WavePlayer.h"
#include "tests/CaseName.h"
#include "tests/sound/PlayerFakes.h"

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

using Commands = std::vector<std::string>;

// Drives the players against recording fakes and checks which commands they send, in what order,
// and what makes a looping call return. Each test gets a fresh fixture, so the loop flag and the
// recorded calls start anew. A looping call blocks the test, so status answers and pass handlers
// must be set up before it. It returns once a handler closes its alias or makes a play-once call,
// or at once after a failed open. The recorded commands are then compared as one whole list, so an
// extra, lost or reordered command fails the test.
struct Players : ::testing::Test {
    RecordingSimpleSound simple;
    FakeMediaCommands media;
    ScriptedEvents events;
    // Members are built in declaration order, so the players must stay below the fakes that are
    // handed to their constructors.
    WavePlayer wave{simple};
    LoopingPlayers loops{media, events};
};

enum class Player { Wave, Midi };

// Lets one parameterised test body drive either player; a value other than Wave goes to LoopMidi.
void Call(LoopingPlayers& loops, Player player, const std::string& file, int16_t mode)
{
    if (player == Player::Wave)
        loops.LoopWave(file, mode);
    else
        loops.LoopMidi(file, mode);
}

// The blank at the end of the stop command is part of what is expected: the fake records the raw
// text before it splits it into words, so dropping the blank on either side breaks the comparison.
const Commands WaveStart = {"stop wavefile ", "close wavefile",
                            "open a.wav type waveaudio alias wavefile", "play wavefile from 0"};

// --- PlayWave: mode to flags, tested 0, then > 0, then the rest ---

struct WaveModeCase {
    int16_t mode;
    uint32_t flags;
};
// gtest prints a parameter through this operator when a case fails; it must stay in the
// parameter's namespace to be found.
std::ostream& operator<<(std::ostream& out, const WaveModeCase& c)
{
    return out << "mode " << c.mode;
}
// Players already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlayWaveModes : public Players, public ::testing::WithParamInterface<WaveModeCase> {};

TEST_P(PlayWaveModes, ChooseTheFlagsOfTheSimpleSoundCall)
{
    // The 1 is the fake's preset result handed back, not something PlayWave works out from the
    // mode.
    EXPECT_EQ(wave.PlayWave("x\\y z.wav", GetParam().mode), 1);
    ASSERT_EQ(simple.calls.size(), 1u);
    EXPECT_EQ(simple.calls[0].first, "x\\y z.wav") << "the file text goes through unchanged";
    EXPECT_EQ(simple.calls[0].second, GetParam().flags);
    // PlayWave must reach the simple sound call alone: no media command is sent and the loop flag
    // keeps its initial 0.
    EXPECT_TRUE(media.commands.empty());
    EXPECT_EQ(loops.LoopFlag(), 0);
}

// The pairs 1 and 32767, and -1 and -32768, take the sign tests to both ends of the int16_t range.
INSTANTIATE_TEST_SUITE_P(Modes, PlayWaveModes,
                         ::testing::Values(WaveModeCase{0, 11}, WaveModeCase{1, 3},
                                           WaveModeCase{32767, 3}, WaveModeCase{-1, 0},
                                           WaveModeCase{-32768, 0}),
                         [](const auto& info) { return Named("Mode", info.param.mode); });

TEST_F(Players, PlayWaveReturnsTheCallsResultAsSixteenBits)
{
    simple.result = 0;
    EXPECT_EQ(wave.PlayWave("a.wav", 1), 0);
    // 0x10005 is 65541, which does not fit int16_t; its low sixteen bits are 0x0005, hence the
    // expected 5. A result with only higher bits set would come back as 0.
    simple.result = 0x10005;
    EXPECT_EQ(wave.PlayWave("a.wav", 1), 5);
}

// --- LoopWave and LoopMidi: the commands sent ---

struct SequenceCase {
    Player player;
    std::string file;
    int16_t mode;
    Commands commands;
};
std::ostream& operator<<(std::ostream& out, const SequenceCase& c)
{
    return out << (c.player == Player::Wave ? "LoopWave(\"" : "LoopMidi(\"") << c.file << "\", " << c.mode << ")";
}
class PlayOnceAndStop : public Players, public ::testing::WithParamInterface<SequenceCase> {};

// A play-once or empty-name call sends its commands and returns without an event pass.
TEST_P(PlayOnceAndStop, SendExactlyTheseCommands)
{
    const SequenceCase& c = GetParam();
    Call(loops, c.player, c.file, c.mode);
    EXPECT_EQ(media.commands, c.commands);
    // No handlers are scripted here; a call that wrongly entered the loop would show up as a pass
    // and as status commands.
    EXPECT_EQ(events.passes, 0);
    EXPECT_EQ(loops.LoopFlag(), 0);
    EXPECT_TRUE(simple.calls.empty());
}

// Modes 1, 2, -1 and -7 show that any of these nonzero values plays once, whatever its sign. With
// an empty name even mode 0, which otherwise loops, stops after the close.
INSTANTIATE_TEST_SUITE_P(
    Calls, PlayOnceAndStop,
    ::testing::Values(
        SequenceCase{Player::Wave, "a.wav", 1, WaveStart},
        SequenceCase{Player::Wave, "a.wav", -7, WaveStart},
        SequenceCase{Player::Midi, "m.mid", 1,
                     {"stop midifile ", "close midifile", "open m.mid type sequencer alias midifile",
                      "play midifile from 0"}},
        SequenceCase{Player::Wave, ".\\sub\\my file.wav", 2,
                     {"stop wavefile ", "close wavefile",
                      "open .\\sub\\my file.wav type waveaudio alias wavefile",
                      "play wavefile from 0"}},
        SequenceCase{Player::Wave, "", 0, {"stop wavefile ", "close wavefile"}},
        SequenceCase{Player::Wave, "", 1, {"stop wavefile ", "close wavefile"}},
        SequenceCase{Player::Midi, "", 0, {"stop midifile ", "close midifile"}},
        SequenceCase{Player::Midi, "", -1, {"stop midifile ", "close midifile"}}),
    [](const auto& info) {
        // gtest needs a unique, non-empty name for each case, so the empty file gets a word of its
        // own and the mode tells its two wave cases apart.
        const std::string file = info.param.file.empty() ? "NoFile" : CaseName(info.param.file);
        return Named(info.param.player == Player::Wave ? "Wave" : "Midi", file, "Mode", info.param.mode);
    });

TEST_F(Players, ALoopingCallPollsTheStatusBetweenEventPassesUntilTheAliasCloses)
{
    // One answer each for the queries after passes 1 and 2; the query after pass 3 finds the alias
    // closed and takes none.
    media.statusTexts = {"playing", "playing"};
    // A value the flag is not expected to hold, so the check below also fails if the handler never
    // ran.
    int16_t flagInLoop = -99;
    events.At(3, [&] {
        flagInLoop = loops.LoopFlag();
        loops.LoopWave("", 0);
    });
    loops.LoopWave("a.wav", 0);

    Commands expected = WaveStart;
    // The last status query comes after the handler's close: the loop does not notice the close by
    // itself, it returns because this query fails.
    expected.insert(expected.end(), {"status wavefile mode", "status wavefile mode", "stop wavefile ",
                                     "close wavefile", "status wavefile mode"});
    EXPECT_EQ(media.commands, expected);
    EXPECT_EQ(events.passes, 3);
    EXPECT_TRUE(events.deadlines.empty()) << "the loop never waits";
    EXPECT_EQ(flagInLoop, 1);
    EXPECT_EQ(loops.LoopFlag(), 1) << "an empty-name call leaves the flag alone";
    // The answer comes in a text of 16 blanks that may take 15 characters.
    EXPECT_EQ(media.statusReturnLengths, (std::vector<uint32_t>{15, 15, 15}));
    // Three entries, because the fake notes the sizes before it looks up the alias, so the failing
    // last query counts too.
    EXPECT_EQ(media.statusTextSizes, (std::vector<size_t>{16, 16, 16}));
}

// --- the status text: only "stopped" in its first seven characters restarts the play ---

struct StatusCase {
    std::string text;
    bool restarts;
};
std::ostream& operator<<(std::ostream& out, const StatusCase& c)
{
    return out << "status \"" << c.text << '"';
}
class StatusTexts : public Players, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTexts, RestartThePlayOnlyWhenTheTextBeginsWithStopped)
{
    // This single answer serves the query after pass 1. The handler of pass 2 then closes the
    // alias, so the next query fails and the loop ends whatever the text was.
    media.statusTexts = {GetParam().text};
    events.At(2, [&] { loops.LoopWave("", 0); });
    loops.LoopWave("a.wav", 0);

    Commands expected = WaveStart;
    expected.push_back("status wavefile mode");
    if (GetParam().restarts)
        expected.push_back("play wavefile from 0");
    expected.insert(expected.end(), {"stop wavefile ", "close wavefile", "status wavefile mode"});
    EXPECT_EQ(media.commands, expected);
}

// The near misses pin the comparison down: "stoppe" is one letter short, " stopped" is shifted by
// one, and "stopped now" still matches because only its first seven characters count. For the
// empty text the fake writes just a terminator, leaving blanks behind it.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusTexts,
    ::testing::Values(StatusCase{"stopped", true}, StatusCase{"STOPPED", true},
                      StatusCase{"Stopped", true}, StatusCase{"sToPpEd", true},
                      StatusCase{"stopped now", true}, StatusCase{"playing", false},
                      StatusCase{"not stopped", false}, StatusCase{" stopped", false},
                      StatusCase{"stoppe", false}, StatusCase{"stop", false},
                      StatusCase{"", false}, StatusCase{"st0pped", false}),
    [](const auto& info) { return Spelled(info.param.text); });

TEST_F(Players, EveryStoppedStatusRestartsThePlayFromTheStart)
{
    media.statusTexts = {"playing", "stopped", "playing", "STOPPED"};
    // Mode 1 with an empty name must not clear the flag. If it did, the loop would end at its next
    // check, without the final status query expected below.
    events.At(5, [&] { loops.LoopWave("", 1); });
    loops.LoopWave("a.wav", 0);

    Commands expected = WaveStart;
    expected.insert(expected.end(),
                    {"status wavefile mode", "status wavefile mode", "play wavefile from 0",
                     "status wavefile mode", "status wavefile mode", "play wavefile from 0",
                     "stop wavefile ", "close wavefile", "status wavefile mode"});
    EXPECT_EQ(media.commands, expected);
}

TEST_F(Players, ALoopWhoseOpenFailedReturnsAtItsFirstStatusQuery)
{
    // The fake matches the whole command text, so this must equal what LoopWave builds, blank in
    // the file name included. The alias then never counts as open.
    media.failingOpens = {"open my file.wav type waveaudio alias wavefile"};
    loops.LoopWave("my file.wav", 0);
    // The play command is still sent after the failed open; the failure ends the loop only through
    // the status query after pass 1.
    EXPECT_EQ(media.commands,
              (Commands{"stop wavefile ", "close wavefile",
                        "open my file.wav type waveaudio alias wavefile", "play wavefile from 0",
                        "status wavefile mode"}));
    EXPECT_EQ(events.passes, 1);
    EXPECT_EQ(loops.LoopFlag(), 1);
}

// --- nested calls from a handler inside the loop's event pass ---

struct NestedOnceCase {
    Player player;
    std::string file;
    Commands nested;
};
std::ostream& operator<<(std::ostream& out, const NestedOnceCase& c)
{
    return out << (c.player == Player::Wave ? "LoopWave(\"" : "LoopMidi(\"") << c.file << "\", 1)";
}
class NestedPlayOnce : public Players, public ::testing::WithParamInterface<NestedOnceCase> {};

// A play-once call of either player ends the loop at its next check: no further status query
// and no restart, even when the looping alias stays open.
TEST_P(NestedPlayOnce, EndsTheLoopAtItsNextCheck)
{
    // The "stopped" answer is bait: the query after pass 1 takes "playing", and a loop that
    // wrongly polled once more after the nested call would read "stopped" and send a restart.
    media.statusTexts = {"playing", "stopped"};
    events.At(2, [&] { Call(loops, GetParam().player, GetParam().file, 1); });
    loops.LoopWave("a.wav", 0);

    Commands expected = WaveStart;
    expected.push_back("status wavefile mode");
    // In the Midi case nothing closes wavefile, so only the cleared flag can end the loop; in the
    // Wave case the alias is open again, for b.wav.
    expected.insert(expected.end(), GetParam().nested.begin(), GetParam().nested.end());
    EXPECT_EQ(media.commands, expected);
    EXPECT_EQ(events.passes, 2);
    EXPECT_EQ(loops.LoopFlag(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Players, NestedPlayOnce,
    ::testing::Values(
        NestedOnceCase{Player::Wave, "b.wav",
                       {"stop wavefile ", "close wavefile", "open b.wav type waveaudio alias wavefile",
                        "play wavefile from 0"}},
        NestedOnceCase{Player::Midi, "m.mid",
                       {"stop midifile ", "close midifile", "open m.mid type sequencer alias midifile",
                        "play midifile from 0"}}),
    [](const auto& info) { return info.param.player == Player::Wave ? "Wave" : "Midi"; });

TEST_F(Players, ANestedLoopReturnsFirstAndTheOuterOneGoesOnPolling)
{
    // Passes are counted across both loops. The inner loop starts inside pass 2 and uses up passes
    // 3 and 4, so the outer loop's own next pass is number 5.
    events.At(2, [&] { loops.LoopMidi("m.mid", 0); });
    // Closes midifile only and leaves the flag at 1, so the inner loop ends on its failed query
    // while the outer one, which shares the flag, keeps polling.
    events.At(4, [&] { loops.LoopMidi("", 0); });
    // Runs in the outer loop's pass and clears the flag, so no status query follows although
    // wavefile is open again.
    events.At(6, [&] { loops.LoopWave("b.wav", 1); });
    loops.LoopWave("a.wav", 0);

    EXPECT_EQ(media.commands,
              (Commands{
                  "stop wavefile ", "close wavefile", "open a.wav type waveaudio alias wavefile",
                  "play wavefile from 0",
                  "status wavefile mode",                                      // pass 1
                  "stop midifile ", "close midifile",                          // pass 2: inner loop
                  "open m.mid type sequencer alias midifile", "play midifile from 0",
                  "status midifile mode",                                      // pass 3
                  "stop midifile ", "close midifile", "status midifile mode", // pass 4: inner ends
                  "status wavefile mode",                                      // outer resumes
                  "status wavefile mode",                                      // pass 5
                  "stop wavefile ", "close wavefile",                          // pass 6
                  "open b.wav type waveaudio alias wavefile", "play wavefile from 0"}));
    EXPECT_EQ(events.passes, 6);
    EXPECT_EQ(loops.LoopFlag(), 0);
}

} // namespace
} // namespace zubi::test
