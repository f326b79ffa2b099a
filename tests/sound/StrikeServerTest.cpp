// StrikeServerTest.cpp: the strike on a sound server of the test's own with a null sink, in a
// private runtime directory (pulseaudio -n; or PipeWire with WirePlumber and pipewire-pulse on a
// D-Bus of their own), recorded from the sink's monitor, for each of our streams: libpulse on
// PulseAudio, PipeWire's own stream, and libpulse on PipeWire. Each hit arrives whole from its
// first sample, the stream is corked (inactive) while silent, the stream closes two seconds after
// the game lets go and not before, the sound thread sleeps while nothing sounds, and a server
// that stops answering never holds the caller, never plays a hit late, and is heard again once it
// answers; the same for SDL's own PulseAudio driver, whose open blocks on such a server.
#include "tests/sound/AudioTestKit.h"
#include "tests/support/soundserver/PrivateSoundServer.h"

#include <algorithm>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zubi::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr size_t FirstTenMs = 441; // samples at the sink's 44.1 kHz

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int out)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(out >= 0 ? out : null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGCONT);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

std::string Output(const std::vector<std::string>& args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = Spawn(args, {"PATH=/usr/bin:/bin"}, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
}

template <class Condition>
bool Eventually(Condition condition, Clock::duration limit = 15s)
{
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

enum class Server { PulseAudio, PipeWire };

// The private sound server of every sound test and the benchmark, with a null sink "test", its
// monitor recorded to a file. The strike is
// pointed at it alone: PULSE_SERVER for libpulse, PIPEWIRE_RUNTIME_DIR for PipeWire's own stream
// (a PulseAudio server's folder holds no PipeWire socket, so a session's PipeWire is not found).
class SoundServerTest : public ::testing::Test {
protected:
    void Start(Server kind)
    {
        server_.emplace(kind == Server::PulseAudio ? ServerKind::PulseAudio : ServerKind::PipeWire, "test");
        ASSERT_TRUE(server_->Start(dir_.Path() + "/server")) << server_->Why();
        address_ = server_->Address();
        address_env_.emplace("PULSE_SERVER", address_.c_str());
        runtime_env_.emplace("PIPEWIRE_RUNTIME_DIR", server_->Folder().c_str());
    }
    void TearDown() override
    {
        Stop(recorder_);
        server_.reset();
    }

    std::string Pactl(const std::string& what) { return Output({"pactl", "-s", address_, "list", what, "short"}); }
    std::string SinkState() { return server_->SinkState(); }
    int Streams()
    {
        const std::string inputs = Pactl("sink-inputs");
        return static_cast<int>(std::count(inputs.begin(), inputs.end(), '\n'));
    }
    bool Corked() { return Output({"pactl", "-s", address_, "list", "sink-inputs"}).find("Corked: yes") != std::string::npos; }

    void Record()
    {
        recording_ = dir_.Path() + "/monitor.raw";
        const int file = ::open(recording_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        recorder_ = Spawn({"parec", "-s", address_, "-d", "test.monitor", "--raw", "--format=s16le", "--channels=2",
                           "--rate=44100", "--latency-msec=20"},
                          {"PATH=/usr/bin:/bin"}, file);
        ::close(file);
        // The monitor passes silence on once the sink runs: a sink that suspends on its own
        // while it is recorded would hide a strike's start in its resume.
        ASSERT_TRUE(Eventually([&] { return RecordedBytes() > 44100; })) << "the monitor records nothing";
        std::this_thread::sleep_for(1500ms); // a sink that has just resumed takes a stream up late
        ASSERT_GT(RecordedBytes(), 4u * 44100) << "the sink stopped running";
    }
    size_t RecordedBytes() const
    {
        struct stat st {};
        return ::stat(recording_.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    }
    // The first channel of what the monitor passed on so far.
    Samples Recorded() const
    {
        std::ifstream in(recording_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Samples samples;
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
            samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
        return samples;
    }
    // The copies of beat in the recording that hold at least its first `least` samples (all of
    // it by default), and describes every stretch when any other is there.
    size_t WholeCopies(const Samples& beat, std::string& other, size_t least = 0) const
    {
        const auto copies = FindCopies(Recorded(), {&beat});
        const size_t needed = least == 0 ? beat.size() : std::min(least, beat.size());
        size_t whole = 0;
        for (const Copy& c : copies) {
            if (c.wave == 0 && c.length >= needed)
                ++whole;
        }
        if (whole != copies.size())
            other = Describe(copies);
        return whole;
    }
    void Pause() { server_->Freeze(); }
    void Resume() { server_->Thaw(); }
    // The application name of each stream on the server.
    std::string StreamNames()
    {
        std::string names;
        std::istringstream lines(Output({"pactl", "-s", address_, "list", "sink-inputs"}));
        for (std::string line; std::getline(lines, line);)
            if (line.find("application.name = ") != std::string::npos)
                names += line.substr(line.find('=') + 2) + ";";
        return names;
    }
    // Stops the server, then holds the sound and hits ten times, 100 ms apart, as a game that
    // starts meanwhile would; returns how long the caller took for all of it.
    Clock::duration HoldAndHitWhileStopped(StrikeSound& strike)
    {
        Pause();
        const auto start = Clock::now();
        strike.OpenForGame();
        for (int hit = 0; hit < 10; ++hit) {
            strike.PlayEffect(SoundEffect::Strike);
            std::this_thread::sleep_for(100ms);
        }
        return Clock::now() - start;
    }

    TempDirectory dir_;
    const Samples beat = MakeWave(4410, 1);
    std::optional<PrivateSoundServer> server_;
    std::string address_;
    pid_t recorder_ = -1;
    std::string recording_;
    std::optional<ScopedEnv> address_env_;
    std::optional<ScopedEnv> runtime_env_;
};

struct StreamCase {
    const char* name;
    Server server;
    bool native; // PipeWire's own stream; otherwise libpulse
    // How much of each strike must arrive, from its first sample: 0 for all of it. On SDL's
    // driver the first 10 ms are checked (see SdlStream).
    size_t least;
    // The stream is kept active from the game's start to its close (PipeWire's own); otherwise
    // it is corked while silent.
    bool activeWhileSilent;
};
std::ostream& operator<<(std::ostream& out, const StreamCase& c)
{
    return out << c.name;
}

class OurStream : public SoundServerTest, public ::testing::WithParamInterface<StreamCase> {
protected:
    void SetUp() override
    {
        Start(GetParam().server);
        // A PipeWire remote of that name exists nowhere: PipeWire's own stream finds no server and
        // hands the game to libpulse, as on a machine without libpipewire's server.
        remote_env_.emplace("PIPEWIRE_REMOTE", GetParam().native ? nullptr : "zubi-test-no-such-remote");
    }
    // Holds the sound and waits until the stream is on the server, silent.
    void OpenAndWaitForTheStream(StrikeSound& strike)
    {
        strike.OpenForGame();
        ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Resting(); })) << "no silent stream of ours on the server";
    }
    // Silent as it should be between strikes: corked, or active all along.
    bool Resting() { return Corked() != GetParam().activeWhileSilent; }
    static size_t Least() { return GetParam().least; }
    ScopedEnv driver_{"SDL_AUDIODRIVER", nullptr}; // no driver named: our own stream
    std::optional<ScopedEnv> remote_env_;
};

TEST_P(OurStream, EveryHitArrivesWholeFromItsFirstSampleAndTheStreamIsCorkedWhileSilent)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    strike.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1; })) << "no stream on the server";
    ASSERT_TRUE(Eventually([&] { return Resting(); })) << "the stream is not silent as it should be before the first hit";
    for (int hit = 0; hit < 5; ++hit) {
        strike.PlayEffect(SoundEffect::Strike);
        std::this_thread::sleep_for(hit == 2 ? 50ms : 300ms); // one hit restarts a copy still playing
    }
    ASSERT_TRUE(Eventually([&] { return Resting(); })) << "the stream is not silent as it should be after the hits";
    if (GetParam().activeWhileSilent) {
        EXPECT_FALSE(Corked()) << "the stream was made inactive between strikes";
    }
    // Each hit starts a copy from beat.wav's first sample; a hit heard without its start
    // leaves fewer. Samples of no copy are the rest of a strike that PipeWire's graph put a
    // block of silence into, after the first 10 ms that are checked there.
    const auto starts = [&] {
        std::vector<Copy> found;
        for (const Copy& c : FindCopies(Recorded(), {&beat}))
            if (c.wave == 0 || Least() == 0)
                found.push_back(c);
        return found;
    };
    ASSERT_TRUE(Eventually([&] { return starts().size() >= 5; }, 5s)) << Describe(FindCopies(Recorded(), {&beat}));
    const auto copies = starts();
    ASSERT_EQ(copies.size(), 5u) << Describe(FindCopies(Recorded(), {&beat}));
    const size_t needed = Least() == 0 ? beat.size() : Least();
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].wave, 0) << "copy " << i << " does not start with beat.wav's first sample; " << Describe(copies);
        if (i != 2) {
            EXPECT_GE(copies[i].length, needed) << "copy " << i << " was cut; " << Describe(copies);
        }
    }
    EXPECT_LT(copies[2].length, beat.size()) << "the copy a hit cut";

    strike.CloseAfterGame();
    EXPECT_TRUE(strike.WaitUntilClosed(10'000));
    EXPECT_EQ(Streams(), 0) << "the stream outlived the game";
    Stop(recorder_);
    EXPECT_TRUE(Eventually([&] { return SinkState() == "SUSPENDED"; })) << "the sink is " << SinkState();
}

// The server is stopped before the game starts and answers three seconds later.
TEST_P(OurStream, AStalledServerNeverHoldsTheCallerAndIsHeardOnceItAnswers)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    EXPECT_LT(HoldAndHitWhileStopped(strike), 1500ms) << "the hits waited for the server";
    std::this_thread::sleep_for(2s);
    Resume();
    const auto answered = Clock::now();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Resting(); })) << "the stream did not come";
    const auto back = Clock::now() - answered;
    std::this_thread::sleep_for(300ms);
    std::string other;
    EXPECT_EQ(NonSilentSamples(Recorded()), 0u) << "a hit of the stall was played late";
    strike.PlayEffect(SoundEffect::Strike);
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other, Least()) == 1; }, 5s)) << other;
    EXPECT_LT(back, 5s) << "the server answered, the stream came only "
                        << std::chrono::duration_cast<std::chrono::milliseconds>(back).count() << " ms later";
}

// The server stops during a game whose stream is ready, right after a hit, and answers again a
// second later: no hit of the stall is played, and the first hit after it is heard whole.
TEST_P(OurStream, AHitDuringAStallIsNeverPlayedLate)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    strike.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Resting(); }));
    strike.PlayEffect(SoundEffect::Strike);
    std::string other;
    ASSERT_TRUE(Eventually([&] { return WholeCopies(beat, other, Least()) == 1; }, 5s)) << other;
    Pause();
    const auto start = Clock::now();
    for (int hit = 0; hit < 10; ++hit) {
        strike.PlayEffect(SoundEffect::Strike);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(Clock::now() - start, 1500ms) << "the hits waited for the server";
    Resume();
    std::this_thread::sleep_for(1s);
    // A hit played late starts the beat anew. A block of silence that PipeWire's graph now and
    // then puts into a strike leaves the strike's rest as samples of no copy, not a hit.
    size_t starts = 0;
    for (const Copy& c : FindCopies(Recorded(), {&beat}))
        starts += c.wave == 0 && c.length >= std::min<size_t>(FirstTenMs, beat.size());
    EXPECT_EQ(starts, 1u) << "hits of the stall were played late: " << Describe(FindCopies(Recorded(), {&beat}));
    strike.PlayEffect(SoundEffect::Strike);
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other, Least()) == 2; }, 5s))
        << "the hit after the stall was not heard whole: " << Describe(FindCopies(Recorded(), {&beat}));
}

// The program ends while the server does not answer: the sound thread does not hold it up.
TEST_P(OurStream, TheEndOfTheProgramDuringAStallIsNotHeldUp)
{
    WriteWave("beat.wav", beat);
    Pause();
    const auto start = Clock::now();
    const pid_t program = ::fork();
    if (program == 0) {
        {
            StrikeSound strike{ChooseStrikeBackEnds()};
            strike.OpenForGame();
            strike.PlayEffect(SoundEffect::Strike);
            std::this_thread::sleep_for(200ms);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_LT(Clock::now() - start, 3s) << "the program's end waited for the server";
    Resume();
}

// The strike sound is let go while the server does not answer, once before the stream has come
// and once in a game whose stream was ready: it has ended within 100 ms. (In this process, not
// a forked one: libpulse refuses to work in a child forked after it was used.)
TEST_P(OurStream, AQuitDuringAStallTakesUnderAHundredMilliseconds)
{
    WriteWave("beat.wav", beat);
    for (const bool ready : {false, true}) {
        const char* when = ready ? "in a game" : "before the stream";
        if (!ready)
            Pause();
        std::optional<StrikeSound> strike;
        strike.emplace(ChooseStrikeBackEnds());
        strike->OpenForGame();
        if (ready) {
            ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Resting(); })) << "no stream of ours on the server";
            Pause();
        }
        strike->PlayEffect(SoundEffect::Strike);
        std::this_thread::sleep_for(200ms);
        const auto quit = Clock::now();
        strike.reset();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - quit);
        EXPECT_LT(took, 100ms) << when << ": the quit took " << took.count() << " ms";
        EXPECT_TRUE(Eventually([] { return !ThreadRuns("zubi-sound"); }, 1s)) << when << ": the sound thread outlived the quit";
        Resume();
        std::this_thread::sleep_for(500ms); // the server lets the ended client go
    }
}

// A game lets go long after its last strike: the stream is kept for CloseDelay after the
// release, not closed at once because the last sound ended long before, and closed then: the
// server sees it go within half a second of the rules' moment.
TEST_P(OurStream, TheStreamClosesTwoSecondsAfterAReleaseThatFollowsALongSilence)
{
    WriteWave("beat.wav", beat);
    StrikeSound strike{ChooseStrikeBackEnds()};
    OpenAndWaitForTheStream(strike);
    strike.PlayEffect(SoundEffect::Strike);
    std::this_thread::sleep_for(CloseDelay + 1s);
    strike.CloseAfterGame();
    const auto released = Clock::now();
    std::this_thread::sleep_for(CloseDelay - 700ms);
    EXPECT_EQ(Streams(), 1) << "closed before its delay";
    EXPECT_TRUE(strike.WaitUntilClosed(10'000));
    const auto closedAfter = Clock::now() - released;
    EXPECT_GE(closedAfter, CloseDelay);
    EXPECT_TRUE(Eventually([&] { return Streams() == 0; }, 3s)) << "the stream outlived the game";
    const auto goneAfter = Clock::now() - released;
    EXPECT_LT(closedAfter, CloseDelay + 500ms);
    EXPECT_LT(goneAfter, CloseDelay + 500ms) << "the server still had the stream";
}

// Between hits the sound thread sleeps in its one poll: one that were woken by every letter
// without emptying the doorbell would spin there until the game ends.
TEST_P(OurStream, TheSoundThreadSleepsWhileNothingSounds)
{
    WriteWave("beat.wav", beat);
    StrikeSound strike{ChooseStrikeBackEnds()};
    OpenAndWaitForTheStream(strike);
    EXPECT_EQ(StreamNames(), "\"ZUBI叩き\";") << "the stream does not name the game";
    strike.PlayEffect(SoundEffect::Strike);
    std::this_thread::sleep_for(500ms); // the strike's 100 ms, and the stream silent again
    const double before = ThreadsCpuMs("zubi-sound");
    std::this_thread::sleep_for(1s);
    const double used = ThreadsCpuMs("zubi-sound") - before;
    EXPECT_LT(used, 50.0) << "the sound thread used " << used << " ms of CPU in a silent second";
    strike.CloseAfterGame();
    EXPECT_TRUE(strike.WaitUntilClosed(10'000));
}

INSTANTIATE_TEST_SUITE_P(Streams, OurStream,
                         ::testing::Values(StreamCase{"LibpulseOnPulseAudio", Server::PulseAudio, false, 0, false},
                                           StreamCase{"PipeWireOwnStream", Server::PipeWire, true, 0, true},
                                           StreamCase{"LibpulseOnPipeWire", Server::PipeWire, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SdlStream : public SoundServerTest {
protected:
    void SetUp() override { Start(Server::PulseAudio); }
    ScopedEnv driver_{"SDL_AUDIODRIVER", "pulseaudio"};
};

// SDL's open blocks on a server that does not answer: it blocks the sound thread only, and the
// sound comes once the open has completed, each hit with its first 10 ms whole. (Only those: on
// a busy machine SDL's audio thread, which mixes 11.6 ms ahead, may come late for a buffer later
// in a strike; the suite runs many tests at once.)
TEST_F(SdlStream, AnOpenThatBlocksHoldsNoCallerAndTheSoundComesWhenItCompletes)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    EXPECT_LT(HoldAndHitWhileStopped(strike), 1500ms) << "the hits waited for SDL's open";
    Resume();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1; })) << "SDL's stream did not come";
    EXPECT_EQ(StreamNames(), "\"ZUBI叩き\";") << "SDL's stream does not name the game";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(NonSilentSamples(Recorded()), 0u) << "a hit made while the device opened was played late";
    for (int hit = 0; hit < 3; ++hit) {
        strike.PlayEffect(SoundEffect::Strike);
        std::this_thread::sleep_for(300ms);
    }
    std::string other;
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other, FirstTenMs) == 3; }, 5s)) << other;
}

} // namespace
} // namespace zubi::test
