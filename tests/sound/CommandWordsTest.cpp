// CommandWordsTest.cpp: how a media command splits into words, with no quoting at all.
#include "sound/never_called/CommandWords.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

namespace zubi::test {
namespace {

using Words = std::optional<std::vector<std::string>>;

struct SplitCase {
    std::string command;
    Words words;
};
std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << '"' << c.command << '"';
}
class SplitCommands : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommands, SplitOnSingleBlanks)
{
    EXPECT_EQ(SplitCommand(GetParam().command), GetParam().words) << '"' << GetParam().command << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SplitCommands,
    ::testing::Values(
        SplitCase{"stop wavefile ", Words{{"stop", "wavefile"}}}, // the players' trailing blank
        SplitCase{"close wavefile", Words{{"close", "wavefile"}}},
        SplitCase{"open .\\beat.wav type waveaudio alias wavefile",
                  Words{{"open", ".\\beat.wav", "type", "waveaudio", "alias", "wavefile"}}},
        // A blank inside a file name makes one word more, so the open's shape no longer fits.
        SplitCase{"open my file.wav type waveaudio alias w",
                  Words{{"open", "my", "file.wav", "type", "waveaudio", "alias", "w"}}},
        // A blank at either end of a file name makes an empty word: malformed.
        SplitCase{"open  a.wav type waveaudio alias w", std::nullopt},
        SplitCase{"open a.wav  type waveaudio alias w", std::nullopt},
        SplitCase{" stop w", std::nullopt}, SplitCase{"", std::nullopt},
        SplitCase{"   ", std::nullopt},
        SplitCase{"play\tw", Words{{"play\tw"}}}, // only the blank separates
        SplitCase{"status w mode  ", Words{{"status", "w", "mode"}}}),
    [](const auto& info) { return Spelled(info.param.command); });

} // namespace
} // namespace zubi::test
