// CommandLine.h: what the game's command line asks for. The game takes no setting from it (each
// run starts at the first level): the options only tell, and Qt's own options go on to Qt.
#pragma once

#include <string>

namespace zubi {

enum class CommandLineAsks {
    Play,      // no option of ours; Qt's own, if any, are left in argv for Qt
    Help,      // --help or -h: print the usage and exit 0
    Version,   // --version: print the version and exit 0
    ShowError, // --show-error TEXT: the launcher's refusal, shown in a window
    Refused,   // an unknown option or an argument: say so and exit 2
};

struct CommandLine {
    CommandLineAsks asks = CommandLineAsks::Play;
    std::string text; // ShowError: the text to show; Refused: what is wrong, in one line
};

// Reads argv[1..argc-1] from the left; the first option of ours or the first fault decides.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage printed by --help: the options, what they cannot set, the files and exit codes.
std::string UsageText();

// One line: the program and its version.
std::string VersionText();

inline constexpr int ExitCannotStart = 1;
inline constexpr int ExitBadCommandLine = 2;

} // namespace zubi
