// StrikeServerTest.cpp: the strike on a sound server of the test's own (pulseaudio -n with a null
// sink, in a private runtime directory), recorded from the sink's monitor: each hit arrives whole
// from its first sample, the stream is corked while silent, and a server that stops answering
// never holds the caller, never plays a hit late, and is heard again once it answers; the same
// for SDL's own PulseAudio driver, whose open blocks on such a server.
#include "tests/sound/AudioTestKit.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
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

// A private PulseAudio server with a null sink "test", its monitor recorded to a file.
class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = dir_.Path() + "/server";
        ::mkdir(folder.c_str(), 0700);
        address_ = "unix:" + folder + "/native";
        server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                         "--log-target=file:" + folder + "/log", "-L",
                         "module-null-sink sink_name=test rate=44100 channels=2", "-L",
                         "module-native-protocol-unix auth-anonymous=1 socket=" + folder + "/native", "-L",
                         "module-suspend-on-idle timeout=1"},
                        {"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "PULSE_RUNTIME_PATH=" + folder,
                         "PULSE_STATE_PATH=" + folder, "PATH=/usr/bin:/bin"},
                        -1);
        ASSERT_TRUE(Eventually([&] { return !SinkState().empty(); })) << "pulseaudio (package pulseaudio) did not start";
        address_env_.emplace("PULSE_SERVER", address_.c_str());
    }
    void TearDown() override
    {
        Stop(recorder_);
        Stop(server_);
    }

    std::string Pactl(const std::string& what) { return Output({"pactl", "-s", address_, "list", what, "short"}); }
    std::string SinkState()
    {
        const std::string sinks = Pactl("sinks");
        const size_t at = sinks.find("\ttest\t");
        if (at == std::string::npos)
            return "";
        const size_t line = sinks.find('\n', at);
        const std::string row = sinks.substr(at, line == std::string::npos ? std::string::npos : line - at);
        return row.substr(row.rfind('\t') + 1);
    }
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
    void Pause() { ::kill(server_, SIGSTOP); }
    void Resume() { ::kill(server_, SIGCONT); }
    // Stops the server, then holds the sound and hits ten times, 100 ms apart, as a game that
    // starts meanwhile would; returns how long the caller took for all of it.
    Clock::duration HoldAndHitWhileStopped(StrikeSound& strike)
    {
        Pause();
        const auto start = Clock::now();
        strike.OpenForGame();
        for (int hit = 0; hit < 10; ++hit) {
            strike.PlayEffect(StrikeEffect);
            std::this_thread::sleep_for(100ms);
        }
        return Clock::now() - start;
    }

    TempDirectory dir_;
    const Samples beat = MakeWave(4410, 1);
    std::string address_;
    pid_t server_ = -1;
    pid_t recorder_ = -1;
    std::string recording_;
    std::optional<ScopedEnv> address_env_;
};

class OurStream : public SoundServerTest {
protected:
    ScopedEnv driver_{"SDL_AUDIODRIVER", nullptr}; // no driver named: our own stream
};

TEST_F(OurStream, EveryHitArrivesWholeFromItsFirstSampleAndTheStreamIsCorkedWhileSilent)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    strike.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1; })) << "no stream on the server";
    ASSERT_TRUE(Eventually([&] { return Corked(); })) << "the stream is not corked before the first hit";
    for (int hit = 0; hit < 5; ++hit) {
        strike.PlayEffect(StrikeEffect);
        std::this_thread::sleep_for(hit == 2 ? 50ms : 300ms); // one hit restarts a copy still playing
    }
    ASSERT_TRUE(Eventually([&] { return Corked(); })) << "the stream is not corked once silent";
    std::string other;
    ASSERT_TRUE(Eventually([&] { return WholeCopies(beat, other) >= 4; }, 5s)) << other;
    EXPECT_EQ(WholeCopies(beat, other), 4u) << "four whole copies after the one that was cut; " << other;
    const auto copies = FindCopies(Recorded(), {&beat});
    ASSERT_EQ(copies.size(), 5u) << Describe(copies);
    EXPECT_EQ(copies[2].wave, 0) << "the cut copy also starts with beat.wav's first sample";
    EXPECT_LT(copies[2].length, beat.size());

    strike.CloseAfterGame();
    EXPECT_TRUE(strike.WaitUntilClosed(10'000));
    EXPECT_EQ(Streams(), 0) << "the stream outlived the game";
    Stop(recorder_);
    EXPECT_TRUE(Eventually([&] { return SinkState() == "SUSPENDED"; })) << "the sink is " << SinkState();
}

// The server is stopped before the game starts and answers three seconds later.
TEST_F(OurStream, AStalledServerNeverHoldsTheCallerAndIsHeardOnceItAnswers)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    EXPECT_LT(HoldAndHitWhileStopped(strike), 1500ms) << "the hits waited for the server";
    std::this_thread::sleep_for(2s);
    Resume();
    const auto answered = Clock::now();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Corked(); })) << "the stream did not come";
    const auto back = Clock::now() - answered;
    std::this_thread::sleep_for(300ms);
    std::string other;
    EXPECT_EQ(NonSilentSamples(Recorded()), 0u) << "a hit of the stall was played late";
    strike.PlayEffect(StrikeEffect);
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other) == 1; }, 5s)) << other;
    EXPECT_LT(back, 5s) << "the server answered, the stream came only "
                        << std::chrono::duration_cast<std::chrono::milliseconds>(back).count() << " ms later";
}

// The server stops during a game whose stream is ready, right after a hit, and answers again a
// second later: no hit of the stall is played, and the first hit after it is heard whole.
TEST_F(OurStream, AHitDuringAStallIsNeverPlayedLate)
{
    WriteWave("beat.wav", beat);
    Record();
    StrikeSound strike{ChooseStrikeBackEnds()};
    strike.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return Streams() == 1 && Corked(); }));
    strike.PlayEffect(StrikeEffect);
    std::string other;
    ASSERT_TRUE(Eventually([&] { return WholeCopies(beat, other) == 1; }, 5s)) << other;
    Pause();
    const auto start = Clock::now();
    for (int hit = 0; hit < 10; ++hit) {
        strike.PlayEffect(StrikeEffect);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(Clock::now() - start, 1500ms) << "the hits waited for the server";
    Resume();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(FindCopies(Recorded(), {&beat}).size(), 1u)
        << "hits of the stall were played late: " << Describe(FindCopies(Recorded(), {&beat}));
    strike.PlayEffect(StrikeEffect);
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other) == 2; }, 5s))
        << "the hit after the stall was not heard whole: " << Describe(FindCopies(Recorded(), {&beat}));
}

// The program ends while the server does not answer: the sound thread does not hold it up.
TEST_F(OurStream, TheEndOfTheProgramDuringAStallIsNotHeldUp)
{
    WriteWave("beat.wav", beat);
    Pause();
    const auto start = Clock::now();
    const pid_t program = ::fork();
    if (program == 0) {
        {
            StrikeSound strike{ChooseStrikeBackEnds()};
            strike.OpenForGame();
            strike.PlayEffect(StrikeEffect);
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

class SdlStream : public SoundServerTest {
protected:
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
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(NonSilentSamples(Recorded()), 0u) << "a hit made while the device opened was played late";
    for (int hit = 0; hit < 3; ++hit) {
        strike.PlayEffect(StrikeEffect);
        std::this_thread::sleep_for(300ms);
    }
    std::string other;
    EXPECT_TRUE(Eventually([&] { return WholeCopies(beat, other, FirstTenMs) == 3; }, 5s)) << other;
}

} // namespace
} // namespace zubi::test
