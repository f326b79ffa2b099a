// StrikeSoundTest.cpp: the sound thread's own rules against back ends that only record: the
// effect table, the order in which back ends are tried, a failed device tried again while a game
// holds the sound, and no thread before a game or after it; and the order the machine's
// environment chooses.
#include "sound/PipeWireStrike.h"
#include "sound/PulseStrike.h"
#include "sound/SdlStrike.h"
#include "sound/StrikeRules.h"
#include "sound/StrikeSound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>

namespace zubi::test {
namespace {

using namespace std::chrono_literals;

// What every fake back end of one test saw.
struct Record {
    std::atomic<int> serves{0};
    std::atomic<uint64_t> strikes{0}; // the hits the last serve took
};

// Serves as told: at once with `end`, or, with Closed, until released (no sound, so it closes
// CloseDelay after the release) or quit, counting the hits.
class FakeBackEnd final : public StrikeBackEnd {
public:
    FakeBackEnd(Record& record, End end) : record_(record), end_(end) {}
    End Serve(StrikeMailbox& mailbox, BeatFile&) override
    {
        ++record_.serves;
        if (end_ != End::Closed)
            return end_;
        const uint64_t first = mailbox.Read().strikes;
        StrikeRules rules(first);
        for (;;) {
            mailbox.Answer();
            const StrikeMailbox::Letters letters = mailbox.Read();
            record_.strikes = letters.strikes - first;
            if (letters.quit)
                return End::Quit;
            if (rules.OnTime(letters, SoundClock::now(), false) == StrikeRules::Step::Close)
                return End::Closed;
            mailbox.WaitForLetter(20ms);
        }
    }

private:
    Record& record_;
    const End end_;
};

StrikeBackEndMaker Fake(Record& record, StrikeBackEnd::End end)
{
    return [&record, end] { return std::make_unique<FakeBackEnd>(record, end); };
}

template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

struct EffectCase {
    SoundEffect effect;
    uint64_t strikes;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c)
{
    return out << "effect " << static_cast<int>(c.effect);
}
class EffectTable : public ::testing::TestWithParam<EffectCase> {};

// The strike is the only effect; a value outside the enumeration plays nothing.
TEST_P(EffectTable, OnlyTheStrikeStrikes)
{
    Record record;
    StrikeSound sound({Fake(record, StrikeBackEnd::End::Closed)});
    sound.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return record.serves == 1; }));
    sound.PlayEffect(GetParam().effect);
    sound.PlayEffect(SoundEffect::Strike); // a hit the back end must see, so that a missing one shows
    EXPECT_TRUE(Eventually([&] { return record.strikes == GetParam().strikes + 1; }))
        << record.strikes << " hits reached the back end";
    sound.CloseAfterGame();
    EXPECT_TRUE(sound.WaitUntilClosed(10'000));
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTable,
                         ::testing::Values(EffectCase{SoundEffect::Strike, 1}, EffectCase{static_cast<SoundEffect>(1), 0},
                                           EffectCase{static_cast<SoundEffect>(2), 0},
                                           EffectCase{static_cast<SoundEffect>(-1), 0},
                                           EffectCase{static_cast<SoundEffect>(257), 0}),
                         [](const auto& info) {
                             const int n = static_cast<int>(info.param.effect);
                             return "Effect" + std::string(n < 0 ? "Minus" : "") + std::to_string(std::abs(n));
                         });

// A back end whose server does not answer hands the game to the next; one that answers serves
// it, and the rest are not tried.
TEST(StrikeSound, EachGameGoesToTheFirstBackEndWhoseServerAnswers)
{
    Record none, first, second;
    StrikeSound sound({Fake(none, StrikeBackEnd::End::NoServer), Fake(first, StrikeBackEnd::End::Closed),
                       Fake(second, StrikeBackEnd::End::Closed)});
    EXPECT_EQ(none.serves + first.serves, 0) << "nothing is tried before a game";
    sound.OpenForGame();
    ASSERT_TRUE(Eventually([&] { return first.serves == 1; }));
    sound.PlayEffect(SoundEffect::Strike);
    EXPECT_TRUE(Eventually([&] { return first.strikes == 1; }));
    sound.CloseAfterGame();
    EXPECT_TRUE(sound.WaitUntilClosed(10'000));
    EXPECT_EQ(none.serves, 1);
    EXPECT_EQ(first.serves, 1);
    EXPECT_EQ(second.serves, 0);
}

// A device that fails, or no server at all, is tried again a second later while the game holds
// the sound, and no more once it lets go: the thread then ends.
TEST(StrikeSound, AFailedDeviceIsTriedAgainWhileTheGameHoldsTheSound)
{
    for (const StrikeBackEnd::End end : {StrikeBackEnd::End::Failed, StrikeBackEnd::End::NoServer}) {
        Record record;
        StrikeSound sound({Fake(record, end)});
        sound.OpenForGame();
        EXPECT_TRUE(Eventually([&] { return record.serves >= 2; }, 3s)) << "tried " << record.serves << " time(s)";
        const auto released = std::chrono::steady_clock::now();
        sound.CloseAfterGame();
        EXPECT_TRUE(sound.WaitUntilClosed(10'000));
        EXPECT_LT(std::chrono::steady_clock::now() - released, 500ms) << "the thread waited out its retry";
        const int tries = record.serves;
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(record.serves, tries) << "tried again after the game let go";
    }
}

// The program's end leaves a game's device at once, without its close delay.
TEST(StrikeSound, TheEndOfTheProgramLeavesAtOnce)
{
    Record record;
    const auto start = std::chrono::steady_clock::now();
    {
        StrikeSound sound({Fake(record, StrikeBackEnd::End::Closed)});
        sound.OpenForGame();
        ASSERT_TRUE(Eventually([&] { return record.serves == 1; }));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

struct ChoiceCase {
    const char* name;
    const char* driver; // SDL_AUDIODRIVER
    std::vector<const std::type_info*> order;
};
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c)
{
    return out << c.name;
}
class Choice : public ::testing::TestWithParam<ChoiceCase> {};

// PipeWire's own stream first, then libpulse, then SDL; a driver the player names forces SDL.
TEST_P(Choice, BackEndsAreTriedInTheOrderTheEnvironmentChooses)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    if (GetParam().driver)
        ::setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    const StrikeBackEnds ways = ChooseStrikeBackEnds();
    if (saved)
        ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(ways.size(), GetParam().order.size());
    for (size_t i = 0; i < ways.size(); ++i) {
        const std::unique_ptr<StrikeBackEnd> way = ways[i]();
        const StrikeBackEnd& made = *way;
        EXPECT_EQ(typeid(made), *GetParam().order[i]) << "back end " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, Choice,
    ::testing::Values(ChoiceCase{"NoDriverNamed", nullptr, {&typeid(PipeWireStrike), &typeid(PulseStrike), &typeid(SdlStrike)}},
                      ChoiceCase{"EmptyDriverName", "", {&typeid(PipeWireStrike), &typeid(PulseStrike), &typeid(SdlStrike)}},
                      ChoiceCase{"PulseAudioDriverNamed", "pulseaudio", {&typeid(SdlStrike)}},
                      ChoiceCase{"PipeWireDriverNamed", "pipewire", {&typeid(SdlStrike)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zubi::test
