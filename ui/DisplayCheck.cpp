// DisplayCheck.cpp: the display check the game makes before it starts Qt.
#include "ui/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zubi {
namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// The platform chosen explicitly, as Qt reads it: -platform (or --platform) wins over the variable.
std::string_view ExplicitPlatform(const EnvironmentLookup& env, int argc, const char* const* argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    const char* variable = env("QT_QPA_PLATFORM");
    return IsSet(variable) ? std::string_view(variable) : std::string_view();
}

} // namespace

bool HasDisplay(const EnvironmentLookup& env, int argc, const char* const* argv)
{
    const bool x11 = IsSet(env("DISPLAY"));
    const bool wayland = IsSet(env("WAYLAND_DISPLAY"));
    std::string_view platforms = ExplicitPlatform(env, argc, argv);
    if (platforms.empty())
        return x11 || wayland;

    // A list of fallbacks separated by ';', each a plugin name with optional ":arguments".
    while (true) {
        const size_t end = platforms.find(';');
        std::string_view entry = platforms.substr(0, end);
        std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (x11)
                return true;
        } else if (name.starts_with("wayland")) {
            if (wayland)
                return true;
        } else if (!name.empty()) {
            return true; // offscreen, minimal, vnc, eglfs...: no desktop display needed
        }
        if (end == std::string_view::npos)
            return false;
        platforms.remove_prefix(end + 1);
    }
}

bool CheckDisplay(int argc, const char* const* argv)
{
    if (HasDisplay([](const char* name) { return std::getenv(name); }, argc, argv))
        return true;
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return false;
}

} // namespace zubi
