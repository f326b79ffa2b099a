// NoDeviceTest.cpp: with no audio device the game is silent: every call returns at once,
// nothing crashes and nothing is printed, by the module, SDL or the sound libraries.
#include "tests/sound/AudioTestKit.h"

namespace zubi::test {
namespace {

struct NoDeviceCase {
    const char* name;
    const char* driver;
    const char* alsaDevice; // AUDIODEV: the PCM that SDL's ALSA driver opens
};
std::ostream& operator<<(std::ostream& out, const NoDeviceCase& c)
{
    return out << c.name;
}
class NoDevice : public ::testing::TestWithParam<NoDeviceCase> {};

TEST_P(NoDevice, EveryCallIsASilentNoOp)
{
    TempDirectory dir;
    WriteWave("beat.wav", MakeWave(4410, 1));
    WriteMidi("tune.mid");
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    ScopedEnv device("AUDIODEV", GetParam().alsaDevice);
    ScriptedEvents events;
    events.passLimit = 10;

    CapturedOutput output;
    std::optional<SdlAudioSystem> audio;
    audio.emplace();
    SoundEffects sound(audio->Simple());
    LoopingPlayers loops(audio->Media(), events);
    sound.OpenForGame();
    const bool open = audio->Device().IsOpen();
    const bool hasFormat = audio->Device().Obtained().has_value();
    sound.PlayEffect(1);
    const int16_t waited = sound.PlayWave(".\\beat.wav", -1); // nothing to wait for
    sound.PlayWave(".\\beat.wav", 0);
    loops.LoopWave("beat.wav", 0); // its open failed: returns at the first status query
    loops.LoopMidi("tune.mid", 0);
    std::string answer(16, ' ');
    const uint32_t status = audio->Media().SendString("status wavefile mode", answer, 15);
    const uint32_t opened =
        audio->Media().SendString("open beat.wav type waveaudio alias x", answer, 0);
    sound.CloseAfterGame();
    audio.reset();
    const std::string printed = output.Finish();

    EXPECT_FALSE(open);
    EXPECT_FALSE(hasFormat);
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(events.passes, 2) << "one pass for each loop";
    EXPECT_EQ(status, MediaNotOpen);
    EXPECT_EQ(opened, MediaCannotOpen);
    EXPECT_EQ(answer, std::string(16, ' '));
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDevice,
                         ::testing::Values(NoDeviceCase{"NoSuchDriver", "nosuchdriver", nullptr},
                                           NoDeviceCase{"AlsaWithoutItsDevice", "alsa",
                                                        "zubi_no_such_pcm"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zubi::test
