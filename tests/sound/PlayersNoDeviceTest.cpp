// PlayersNoDeviceTest.cpp: the players the game does not call, on a machine without an audio
// device: their device opens on a helper thread and fails there, their loops return, and
// nothing is printed.
#include "tests/sound/MixerTestKit.h"

#include <SDL.h>

namespace zubi::test {
namespace {

struct NoDeviceCase {
    const char* name;
    const char* driver;
    const char* alsaDevice;
};
std::ostream& operator<<(std::ostream& out, const NoDeviceCase& c)
{
    return out << c.name;
}
class PlayersWithoutADevice : public ::testing::TestWithParam<NoDeviceCase> {};

TEST_P(PlayersWithoutADevice, AreSilentAndTheirLoopsReturn)
{
    TempDirectory dir;
    ScopedEnv home("HOME", dir.Path().c_str()); // see NoDeviceTest.cpp
    WriteWave("beat.wav", MakeWave(4410, 1));
    WriteMidi("tune.mid");
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    ScopedEnv device("AUDIODEV", GetParam().alsaDevice);
    ScriptedEvents events;
    events.pause = std::chrono::microseconds(500);
    events.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);

    CapturedOutput output;
    std::optional<MixerDevice> mixer;
    mixer.emplace();
    MixerSimpleSound simple(*mixer);
    WavePlayer wave(simple);
    SdlMediaCommands media(*mixer);
    LoopingPlayers loops(media, events);
    const int16_t waited = wave.PlayWave("beat.wav", -1); // waits for the open, then nothing to wait for
    loops.LoopWave("beat.wav", 0); // returns at the first status query after the open failed
    loops.LoopMidi("tune.mid", 0);
    std::string answer(16, ' ');
    const uint32_t status = media.SendString("status wavefile mode", answer, 15);
    const uint32_t opened = media.SendString("open beat.wav type waveaudio alias x", answer, 0);
    mixer->WaitForClose();
    const std::string printed = output.Finish();

    EXPECT_EQ(waited, 0);
    EXPECT_EQ(status, MediaNotOpen);
    EXPECT_EQ(opened, MediaCannotOpen) << "a device that has just failed is not tried again";
    EXPECT_EQ(answer, std::string(16, ' '));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, PlayersWithoutADevice,
                         ::testing::Values(NoDeviceCase{"NoSuchDriver", "nosuchdriver", nullptr},
                                           NoDeviceCase{"AlsaWithoutItsDevice", "alsa", "zubi_no_such_pcm"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zubi::test
