// NoDeviceTest.cpp: with no audio device the game is silent: every call returns at once, nothing
// crashes and nothing is printed, by the game, SDL or the sound libraries.
#include "tests/sound/AudioTestKit.h"

#include <SDL.h>

#include <thread>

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
    strike.emplace(ChooseStrikeBackEnds());
    StrikeSound& sound = *strike;
    std::chrono::steady_clock::duration asked{};
    const auto timed = [&](auto call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        asked = std::max(asked, std::chrono::steady_clock::now() - start);
    };
    timed([&] { sound.OpenForGame(); });
    for (int hit = 0; hit < 5; ++hit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // the open is tried meanwhile
        timed([&] { sound.PlayEffect(SoundEffect::Strike); });
    }
    const bool trying = ThreadRuns("zubi-sound"); // it waits to try again while the game holds it
    timed([&] { sound.CloseAfterGame(); });
    const bool closed = strike->WaitUntilClosed(10'000);
    strike.reset();
    const std::string printed = output.Finish();

    EXPECT_LT(asked, std::chrono::milliseconds(100)) << "a call waited for the device";
    EXPECT_TRUE(trying) << "the sound thread gave up while the game held the sound";
    EXPECT_TRUE(closed) << "the sound thread did not end after the game let go";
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
