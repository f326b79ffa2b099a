// NoDeviceTest.cpp: with no audio device the game is silent: every call returns at once, nothing
// crashes and nothing is printed, by the game, SDL or the sound libraries.
#include "tests/sound/AudioTestKit.h"

#include <SDL.h>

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

// The test gives itself a HOME it owns: the sound libraries read their settings from HOME, and
// under a HOME its user cannot read they warn about that on stderr (the caller's environment,
// not a fault of the game), which would fail the check that nothing is printed.
TEST_P(NoDevice, EveryCallIsASilentNoOp)
{
    TempDirectory dir;
    ScopedEnv home("HOME", dir.Path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    WriteWave("beat.wav", MakeWave(4410, 1));
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    ScopedEnv device("AUDIODEV", GetParam().alsaDevice);

    CapturedOutput output;
    std::optional<StrikeSound> strike;
    strike.emplace();
    SoundEffects sound(*strike);
    const auto start = std::chrono::steady_clock::now();
    sound.OpenForGame();
    for (int hit = 0; hit < 5; ++hit)
        sound.PlayEffect(1);
    sound.CloseAfterGame();
    const auto asked = std::chrono::steady_clock::now() - start;
    const bool closed = strike->WaitUntilClosed(10'000);
    strike.reset();
    const std::string printed = output.Finish();

    EXPECT_LT(asked, std::chrono::milliseconds(500)) << "the calls waited for the device";
    EXPECT_TRUE(closed) << "the sound thread did not end after the failed open";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDevice,
                         ::testing::Values(NoDeviceCase{"NoSuchDriver", "nosuchdriver", nullptr},
                                           NoDeviceCase{"AlsaWithoutItsDevice", "alsa",
                                                        "zubi_no_such_pcm"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zubi::test
