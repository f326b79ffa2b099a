// DisplayCheck.h: whether the game has a screen for its windows, decided before Qt is started.
#pragma once

#include <functional>

namespace zubi {

// Reads one environment variable: nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

inline constexpr const char* kNoDisplayMessage =
    "zubi-tataki: no X11 or Wayland display was found; start the game from a desktop session";

// True when Qt can open a window: an X11 or Wayland display is named, or a platform that needs
// neither (such as offscreen) was chosen with -platform or QT_QPA_PLATFORM.
bool HasDisplay(const EnvironmentLookup& env, int argc, const char* const* argv);

// Qt's own failure without a display is an abort that blames the installation, so the game
// checks first: false, after one line on stderr, when there is nothing to show windows on.
bool CheckDisplay(int argc, const char* const* argv);

} // namespace zubi
