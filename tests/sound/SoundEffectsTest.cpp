// SoundEffectsTest.cpp: the effect table and the game's hold of the sound, against a recording
// strike output.
#include "sound/SoundEffects.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubi::test {
namespace {

// Records the hold, release and strike calls that SoundEffects makes on its output, so the tests
// can compare them as one ordered list without any audio. One group of tests plays single effect
// values, the other walks through a game from opening to closing. Each test builds its own
// recorder and hands it to SoundEffects, so the recorder has to be declared first and outlive it.
class RecordingStrike final : public StrikeOutput {
public:
    void Hold() override { calls.push_back("Hold"); }
    void Release() override { calls.push_back("Release"); }
    void Strike() override { calls.push_back("Strike"); }
    std::vector<std::string> calls;
};

struct EffectCase {
    SoundEffect effect;
    std::vector<std::string> calls;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c)
{
    return out << "effect " << static_cast<int>(c.effect);
}
class EffectTable : public ::testing::TestWithParam<EffectCase> {};

// Only the strike exists; a value that names no effect, as a cast could make, plays nothing.
TEST_P(EffectTable, OnlyTheStrikeStrikes)
{
    RecordingStrike strike;
    SoundEffects sound(strike);
    sound.PlayEffect(GetParam().effect);
    // Comparing the whole list also shows that playing an effect neither holds nor releases the
    // output.
    EXPECT_EQ(strike.calls, GetParam().calls);
}

// The case names are built from the cast values, which must therefore stay distinct: in a one-byte
// enum 257 would become 1, and gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTable,
                         ::testing::Values(EffectCase{SoundEffect::Strike, {"Strike"}},
                                           EffectCase{static_cast<SoundEffect>(1), {}},
                                           EffectCase{static_cast<SoundEffect>(2), {}},
                                           EffectCase{static_cast<SoundEffect>(-1), {}},
                                           EffectCase{static_cast<SoundEffect>(257), {}}),
                         [](const auto& info) { return Named("Effect", static_cast<int>(info.param.effect)); });

TEST(SoundEffects, AGameHoldsTheStrikeFromItsLoopsStartToItsEnd)
{
    RecordingStrike strike;
    SoundEffects sound(strike);
    sound.OpenForGame();
    sound.PlayEffect(SoundEffect::Strike);
    sound.PlayEffect(SoundEffect::Strike);
    sound.CloseAfterGame();
    // Two strikes in a row must both arrive, and the hold is taken once, not per strike.
    EXPECT_EQ(strike.calls, (std::vector<std::string>{"Hold", "Strike", "Strike", "Release"}));
}

} // namespace
} // namespace zubi::test
