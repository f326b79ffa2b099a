// DisplayCheck.cpp: the display check the game makes before it starts Qt.
#include "ui/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zubi {
namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// The value of -NAME or --NAME, as Qt reads it; nullptr when not given.
const char* ArgumentValue(std::string_view name, int argc, const char* const* argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.starts_with('-') && arg.substr(1) == name)
            return argv[i + 1];
    }
    return nullptr;
}

// The platform chosen explicitly: -platform (or --platform) wins over the variable.
std::string_view ExplicitPlatform(const EnvironmentLookup& env, int argc, const char* const* argv)
{
    if (const char* argument = ArgumentValue("platform", argc, argv))
        return argument;
    const char* variable = env("QT_QPA_PLATFORM");
    return IsSet(variable) ? std::string_view(variable) : std::string_view();
}

bool X11Answers(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

// As the Wayland client library finds its socket: an absolute name, or one in the runtime folder.
bool WaylandAnswers(const char* name, const char* runtimeDir)
{
    std::string path = name;
    if (!path.starts_with('/')) {
        if (!IsSet(runtimeDir))
            return false;
        path = std::string(runtimeDir) + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

} // namespace

DisplayFound FindDisplay(const EnvironmentLookup& env, const DisplayProbes& probes, int argc,
                         const char* const* argv)
{
    // -display names the X11 display for the xcb platform, in place of DISPLAY.
    const char* x11Name = ArgumentValue("display", argc, argv);
    if (!IsSet(x11Name))
        x11Name = env("DISPLAY");
    const char* waylandName = env("WAYLAND_DISPLAY");
    // Each is asked at most once, and only when Qt would try it.
    auto x11 = [&, asked = false, answers = false]() mutable {
        if (!asked)
            answers = IsSet(x11Name) && probes.x11Answers(x11Name);
        asked = true;
        return answers;
    };
    auto wayland = [&, asked = false, answers = false]() mutable {
        if (!asked)
            answers = IsSet(waylandName) && probes.waylandAnswers(waylandName, env("XDG_RUNTIME_DIR"));
        asked = true;
        return answers;
    };

    std::string_view platforms = ExplicitPlatform(env, argc, argv);
    if (platforms.empty()) {
        if (x11())
            return DisplayFound::AsQtChooses;
        if (!wayland())
            return DisplayFound::NoDisplay;
        // Qt's default, X11, would abort on a named display that does not answer.
        return IsSet(x11Name) ? DisplayFound::OnlyWayland : DisplayFound::AsQtChooses;
    }

    // A list of fallbacks separated by ';', each a plugin name with optional ":arguments";
    // Qt tries them in turn.
    while (true) {
        const size_t end = platforms.find(';');
        std::string_view entry = platforms.substr(0, end);
        std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (x11())
                return DisplayFound::AsQtChooses;
        } else if (name.starts_with("wayland")) {
            if (wayland())
                return DisplayFound::AsQtChooses;
        } else if (!name.empty()) {
            return DisplayFound::AsQtChooses; // offscreen, minimal, vnc, eglfs...: no desktop display needed
        }
        if (end == std::string_view::npos)
            return DisplayFound::NoDisplay;
        platforms.remove_prefix(end + 1);
    }
}

bool HasDisplay(const EnvironmentLookup& env, int argc, const char* const* argv)
{
    const DisplayProbes everyOneAnswers{[](const char*) { return true; },
                                        [](const char*, const char*) { return true; }};
    return FindDisplay(env, everyOneAnswers, argc, argv) != DisplayFound::NoDisplay;
}

bool CheckDisplay(int argc, const char* const* argv)
{
    const DisplayProbes real{X11Answers, WaylandAnswers};
    switch (FindDisplay([](const char* name) { return std::getenv(name); }, real, argc, argv)) {
    case DisplayFound::AsQtChooses:
        return true;
    case DisplayFound::OnlyWayland:
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return true;
    case DisplayFound::NoDisplay:
        break;
    }
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return false;
}

} // namespace zubi
