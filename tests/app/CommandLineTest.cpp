// CommandLineTest.cpp: the options the game answers, Qt's that it passes on, and what it refuses.
#include "app/CommandLine.h"
#include "tests/CaseName.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// One command line and the whole answer expected for it. Both the request and the text are
// compared in every case, so a row for Play, Help or Version also demands that no message is left
// behind.
struct LineCase {
    // Becomes the test's name through CaseName, which drops all but letters and digits: "the
    // launcher's error" turns into "TheLauncherSError". Rows must still differ after that, since
    // GoogleTest refuses duplicate names.
    const char* what;
    std::vector<const char*> args; // after the program name
    CommandLineAsks asks;
    const char* text; // the refusal or the error text; "" when none
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, AnswersOrPassesOnOrRefuses)
{
    const LineCase& c = GetParam();
    // The program name takes index 0 as in main, so {"--help"} gives a count of 2 and "nothing" a
    // count of 1. No null pointer follows the last argument, so the reader has to stop by the
    // count.
    std::vector<const char*> argv{"zubi-tataki"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.asks, c.asks);
    EXPECT_EQ(line.text, c.text);
}

using enum CommandLineAsks;
// Several rows pin the reading order: "--bogus" before "--help" is refused because the first one
// decides, while "--help" after "-qwindowtitle" is that option's value and the game plays.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCases,
    ::testing::Values(
        LineCase{"nothing", {}, Play, ""},
        LineCase{"help", {"--help"}, Help, ""},
        LineCase{"short help", {"-h"}, Help, ""},
        LineCase{"version", {"--version"}, Version, ""},
        LineCase{"help after a Qt option", {"-platform", "offscreen", "--help"}, Help, ""},
        LineCase{"the first of ours decides", {"--version", "--help"}, Version, ""},
        LineCase{"an unknown option", {"--bogus", "foo"}, Refused, "unknown option '--bogus'"},
        LineCase{"an unknown option before help", {"--bogus", "--help"}, Refused, "unknown option '--bogus'"},
        LineCase{"a single dash version is no option of ours", {"-version"}, Refused, "unknown option '-version'"},
        LineCase{"an argument", {"foo"}, Refused, "unexpected argument 'foo': the game takes none"},
        LineCase{"a lone dash", {"-"}, Refused, "unexpected argument '-': the game takes none"},
        LineCase{"a level cannot be set", {"--level", "3"}, Refused, "unknown option '--level'"},
        LineCase{"Qt platform", {"-platform", "offscreen"}, Play, ""},
        LineCase{"Qt platform with two dashes", {"--platform", "offscreen"}, Play, ""},
        LineCase{"Qt options of the X11 platform", {"-display", ":3", "-name", "z", "-nograb"}, Play, ""},
        LineCase{"Qt style joined and apart", {"-style=Fusion", "-style", "Fusion", "-reverse"}, Play, ""},
        LineCase{"Qt window title", {"-qwindowtitle", "--help"}, Play, ""},
        LineCase{"Qt debugger joined", {"-qmljsdebugger=port:1234"}, Play, ""},
        LineCase{"a Qt option without its value", {"-platform"}, Refused, "option '-platform' needs a value"},
        LineCase{"a Qt flag given a value is an argument", {"-reverse", "yes"}, Refused,
                 "unexpected argument 'yes': the game takes none"},
        LineCase{"the launcher's error", {"--show-error", "cannot create x"}, ShowError, "cannot create x"},
        LineCase{"the launcher's error without text", {"--show-error"}, Refused,
                 "option '--show-error' needs a text"}),
    test::NamedBy(&LineCase::what));

TEST(CommandLineText, UsageSaysTheOptionsOnlyTellAndTheExitCodes)
{
    const std::string usage = UsageText();
    // Only these phrases are fixed, so the rest of the wording may change freely; a missing phrase
    // is printed and the loop goes on to the next.
    for (const char* needed : {"--help", "--version", "every run starts at the first level",
                               "Qt's own options", "2 for an unknown option"})
        EXPECT_NE(usage.find(needed), std::string::npos) << needed;
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with this prefix; whatever follows "1." is left open.
    EXPECT_EQ(VersionText().rfind("zubi-tataki 1.", 0), 0u) << VersionText();
}

} // namespace
} // namespace zubi
