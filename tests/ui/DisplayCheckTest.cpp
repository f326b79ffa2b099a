// DisplayCheckTest.cpp: which environments and arguments count as having a display.
#include "tests/CaseName.h"
#include "ui/DisplayCheck.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Runs tables of environments and command lines through the display check, first judging by names
// alone and then by whether the named displays answer. Each row holds a map of variables and the
// arguments after the program name; the tests turn these into a lookup function and an argv and
// compare the result with the row's expectation. HasDisplay gives a yes or no from those two
// inputs. FindDisplay also takes a pair of probes, which here answer by display name, so a row
// picks a silent display just by naming it.
struct DisplayCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<const char*> args; // after the program name
    bool expected;
};

class DisplayCheckCases : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheckCases, DecidesAsQtWould)
{
    const DisplayCase& c = GetParam();
    // A variable missing from the row gives nullptr, as getenv does, while one set to "" gives an
    // empty string, so the rows can tell unset from empty. The returned pointer stays valid
    // because it points into the parameter's own map.
    EnvironmentLookup env = [&](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // The argument count includes the program name: the row {"-platform", "offscreen"} passes 3,
    // and the lone "-platform" passes 2 with nothing after it. No null pointer ends this array, so
    // the count is its only bound.
    std::vector<const char*> argv{"zubi-tataki"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(HasDisplay(env, static_cast<int>(argv.size()), argv.data()), c.expected) << c.what;
}

// GoogleTest needs distinct names within a suite and these are made from `what`, so a new row
// needs a description of its own.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheckCases,
    ::testing::Values(
        DisplayCase{"nothing set", {}, {}, false},
        DisplayCase{"an X11 display", {{"DISPLAY", ":0"}}, {}, true},
        DisplayCase{"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        DisplayCase{"both set but empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false},
        DisplayCase{"offscreen chosen, no display", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        DisplayCase{"offscreen with arguments", {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, {}, true},
        DisplayCase{"an empty platform is no choice", {{"QT_QPA_PLATFORM", ""}}, {}, false},
        DisplayCase{"xcb chosen, no X11 display", {{"QT_QPA_PLATFORM", "xcb"}}, {}, false},
        DisplayCase{"xcb chosen, only Wayland", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, {}, false},
        DisplayCase{"xcb chosen with X11", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, {}, true},
        DisplayCase{"wayland-egl chosen, only X11", {{"QT_QPA_PLATFORM", "wayland-egl"}, {"DISPLAY", ":1"}}, {}, false},
        DisplayCase{"fallback list reaches X11", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, {}, true},
        DisplayCase{"fallback list of display platforms, none there",
                    {{"QT_QPA_PLATFORM", "wayland;xcb"}}, {}, false},
        DisplayCase{"fallback to offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, true},
        DisplayCase{"-platform offscreen", {}, {"-platform", "offscreen"}, true},
        DisplayCase{"two dashes, --platform offscreen", {}, {"--platform", "offscreen"}, true},
        DisplayCase{"-platform wins over the variable",
                    {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, false},
        DisplayCase{"-platform without a value is ignored", {}, {"-platform"}, false},
        DisplayCase{"a plain argument is no platform", {}, {"offscreen"}, false}),
    test::NamedBy(&DisplayCase::what));

// Displays that are named but do not answer: ":9" and "wayland-9" here, in every case.
struct AnsweringCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<const char*> args;
    // OnlyWayland is expected in one row, where no platform is chosen, X11 is silent and Wayland
    // answers. When the list "xcb;wayland" names both, the same two displays give AsQtChooses.
    DisplayFound expected;
};

// Separate from the first suite because a row here expects one of three DisplayFound values
// instead of a bool.
class AnsweringCases : public ::testing::TestWithParam<AnsweringCase> {};

TEST_P(AnsweringCases, OnlyADisplayThatAnswersCounts)
{
    const AnsweringCase& c = GetParam();
    EnvironmentLookup env = [&](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // Both probes write to this list by reference, so it is declared before them and outlives
    // them.
    std::vector<std::string> asked;
    // Each probe notes its question and then refuses just one name, ":9" for X11 and "wayland-9"
    // for Wayland. A null `runtime` is written as "-", since appending a null pointer to a
    // std::string is undefined.
    const DisplayProbes probes{
        [&](const char* name) {
            asked.push_back(std::string("x11 ") + name);
            return std::string_view(name) != ":9";
        },
        [&](const char* name, const char* runtime) {
            asked.push_back(std::string("wayland ") + name + " in " + (runtime ? runtime : "-"));
            return std::string_view(name) != "wayland-9";
        }};
    std::vector<const char*> argv{"zubi-tataki"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(FindDisplay(env, probes, static_cast<int>(argv.size()), argv.data()), c.expected) << c.what;
    // Sorting puts equal questions side by side, where adjacent_find sees them. The row
    // "wayland;xcb;wayland-egl" matters most here: two of its entries lead to the same Wayland
    // display, which may still be asked only once. The order of the questions is lost and not
    // tested.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end()) << "a display was asked twice";
}

using enum DisplayFound;
// The -display rows set the argument against the variable: with DISPLAY ":0" and "-display :9" the
// silent ":9" decides, so the result is NoDisplay, and the swapped pair gives AsQtChooses.
INSTANTIATE_TEST_SUITE_P(
    Probed, AnsweringCases,
    ::testing::Values(
        AnsweringCase{"an X11 display that answers", {{"DISPLAY", ":0"}}, {}, AsQtChooses},
        AnsweringCase{"an X11 display that does not", {{"DISPLAY", ":9"}}, {}, NoDisplay},
        AnsweringCase{"-display names one that does not", {{"DISPLAY", ":0"}}, {"-display", ":9"}, NoDisplay},
        AnsweringCase{"--display names one that does", {{"DISPLAY", ":9"}}, {"--display", ":0"}, AsQtChooses},
        AnsweringCase{"xcb chosen, its display silent", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9"}}, {}, NoDisplay},
        AnsweringCase{"a Wayland display that does not answer", {{"WAYLAND_DISPLAY", "wayland-9"}}, {}, NoDisplay},
        AnsweringCase{"Wayland alone that answers", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, AsQtChooses},
        AnsweringCase{"X11 silent, Wayland answers",
                      {{"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, OnlyWayland},
        AnsweringCase{"both silent", {{"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-9"}}, {}, NoDisplay},
        AnsweringCase{"a chosen list falls back past the silent one",
                      {{"QT_QPA_PLATFORM", "xcb;wayland"}, {"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                      {}, AsQtChooses},
        AnsweringCase{"a chosen list of silent ones",
                      {{"QT_QPA_PLATFORM", "wayland;xcb;wayland-egl"}, {"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-9"}},
                      {}, NoDisplay},
        AnsweringCase{"offscreen needs no display", {{"DISPLAY", ":9"}}, {"-platform", "offscreen"}, AsQtChooses}),
    test::NamedBy(&AnsweringCase::what));

} // namespace
} // namespace zubi
