// DisplayCheck.h: whether the game has a screen for its windows, decided before Qt is started.
#pragma once

#include <functional>

namespace zubi {

// Reads one environment variable: nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Whether a display that is named answers: an X11 display name, a Wayland socket's name.
struct DisplayProbes {
    std::function<bool(const char* x11Name)> x11Answers;
    std::function<bool(const char* waylandName, const char* runtimeDir)> waylandAnswers;
};

inline constexpr const char* kNoDisplayMessage =
    "zubi-tataki: no X11 or Wayland display was found; start the game from a desktop session";

enum class DisplayFound {
    NoDisplay,     // nothing Qt could open a window on
    AsQtChooses,   // Qt's own choice of platform finds a display
    OnlyWayland,   // no platform chosen, the X11 display named does not answer, Wayland does
};

// What Qt would find: an X11 or Wayland display that is named and answers, or a platform that
// needs neither (such as offscreen) chosen with -platform or QT_QPA_PLATFORM.
DisplayFound FindDisplay(const EnvironmentLookup& env, const DisplayProbes& probes, int argc,
                         const char* const* argv);

// As FindDisplay, with every display that is named taken to answer.
bool HasDisplay(const EnvironmentLookup& env, int argc, const char* const* argv);

// Qt's own failure without a display, or with one that does not answer, is an abort that blames
// the installation, so the game checks first: false, after one line on stderr, when there is
// nothing to show windows on.
bool CheckDisplay(int argc, const char* const* argv);

} // namespace zubi
