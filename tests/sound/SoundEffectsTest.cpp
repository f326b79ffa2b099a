// SoundEffectsTest.cpp: the effect table and the game's hold of the sound, against a recording
// strike output.
#include "sound/SoundEffects.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubi::test {
namespace {

class RecordingStrike final : public StrikeOutput {
public:
    void Hold() override { calls.push_back("Hold"); }
    void Release() override { calls.push_back("Release"); }
    void Strike() override { calls.push_back("Strike"); }
    std::vector<std::string> calls;
};

struct EffectCase {
    int n;
    std::vector<std::string> calls;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c)
{
    return out << "effect " << c.n;
}
class EffectTable : public ::testing::TestWithParam<EffectCase> {};

// Only effect 1 exists, and it is the strike.
TEST_P(EffectTable, OnlyEffectOneStrikes)
{
    RecordingStrike strike;
    SoundEffects sound(strike);
    sound.PlayEffect(GetParam().n);
    EXPECT_EQ(strike.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Numbers, EffectTable,
                         ::testing::Values(EffectCase{1, {"Strike"}}, EffectCase{0, {}}, EffectCase{2, {}},
                                           EffectCase{-1, {}},
                                           EffectCase{257, {}}), // 257 is not 1, also not in a byte
                         [](const auto& info) { return Named("Effect", info.param.n); });

TEST(SoundEffects, AGameHoldsTheStrikeFromItsLoopsStartToItsEnd)
{
    RecordingStrike strike;
    SoundEffects sound(strike);
    sound.OpenForGame();
    sound.PlayEffect(1);
    sound.PlayEffect(1);
    sound.CloseAfterGame();
    EXPECT_EQ(strike.calls, (std::vector<std::string>{"Hold", "Strike", "Strike", "Release"}));
}

} // namespace
} // namespace zubi::test
