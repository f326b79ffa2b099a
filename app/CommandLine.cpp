// CommandLine.cpp: the game's own options and the table of Qt's, read before Qt is started.
#include "app/CommandLine.h"

#include <array>
#include <string_view>

namespace zubi {
namespace {

// Qt's own options, as Qt 6's application classes and its X11 platform read them, each with one
// dash or two. A run on another platform leaves that platform's options unused, as Qt does.
constexpr std::array<std::string_view, 16> QtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet",
    "display", "name", "visual"};
// The "=" is part of each entry, so the value sits in the same argument and the next one is not
// taken. "-style=fusion" passes here, while "-style fusion" goes through QtOptionsWithValue.
constexpr std::array<std::string_view, 3> QtOptionsJoined{"style=", "stylesheet=", "qmljsdebugger="};
constexpr std::array<std::string_view, 5> QtFlags{"reverse", "testability", "widgetcount", "nograb", "dograb"};

// Exact comparison; N is deduced, so one function serves tables of different lengths.
template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& table)
{
    for (std::string_view entry : table)
        if (word == entry)
            return true;
    return false;
}

// Compares only the beginning, so an empty value such as "-style=" passes too.
bool StartsOneOf(std::string_view word, const std::array<std::string_view, 3>& table)
{
    for (std::string_view entry : table)
        if (word.starts_with(entry))
            return true;
    return false;
}

CommandLine Refuse(std::string why) { return {CommandLineAsks::Refused, std::move(why)}; }

} // namespace

// The order of arguments matters: "--help -bogus" asks for Help, but "-bogus --help" is Refused,
// since the loop returns at the first argument that settles the answer.
CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return {CommandLineAsks::Help, {}};
        if (arg == "--version")
            return {CommandLineAsks::Version, {}};
        if (arg == "--show-error") {
            // The text is taken as it stands, even with a leading dash, and whatever follows it is
            // not read.
            if (i + 1 >= argc)
                return Refuse("option '--show-error' needs a text");
            return {CommandLineAsks::ShowError, argv[i + 1]};
        }
        // The size test comes first so that arg[0] is not read from an empty argument; a lone "-"
        // is refused here as well.
        if (arg.size() < 2 || arg[0] != '-')
            return Refuse("unexpected argument '" + std::string(arg) + "': the game takes none");
        // "-title" and "--title" both become "title". A bare "--" leaves an empty word, which
        // matches no table and is refused below as unknown.
        std::string_view word = arg.substr(arg.starts_with("--") ? 2 : 1);
        if (IsOneOf(word, QtOptionsWithValue)) {
            // Steps over the value so that it is not judged as an option: "-title --help" makes
            // "--help" the title and ends in Play. The message still names the option, because arg
            // was taken before the step.
            if (++i >= argc)
                return Refuse("option '" + std::string(arg) + "' needs a value");
        } else if (!IsOneOf(word, QtFlags) && !StartsOneOf(word, QtOptionsJoined)) {
            return Refuse("unknown option '" + std::string(arg) + "'");
        }
    }
    return {CommandLineAsks::Play, {}};
}

std::string UsageText()
{
    return "Usage: zubi-tataki [OPTION] [Qt options]\n"
           "ZUBI Tataki, a reaction game: strike the creatures that rise out of a 4 x 4 board of\n"
           "holes with the hammer (the left mouse button) before they sink back.\n"
           "Start it from a desktop session; a click on the splash picture opens the game.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n"
           "These options only tell: nothing about the game is set from the command line, and\n"
           "every run starts at the first level. Qt's own options (-platform NAME, -display NAME,\n"
           "-style NAME, -reverse, ...) are passed on to Qt.\n"
           "\n"
           "The rankings (ztscore.dat, ztname.dat) and the strike sound (beat.wav) are kept in\n"
           "${XDG_DATA_HOME:-~/.local/share}/zubi-tataki.\n"
           "\n"
           "Exit status: 0 when the game is closed, 1 when it cannot start (no display that\n"
           "answers, no game folder), 2 for an unknown option or an argument.\n";
}

// The newline belongs to the text because main prints it with fputs, which adds none.
std::string VersionText() { return std::string("zubi-tataki ") + ZUBI_VERSION + "\n"; }

} // namespace zubi
