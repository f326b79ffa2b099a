// SplashTimer.cpp: the X server tells us of the map (MapNotify on the root window), and the
// paint is seen when the window's pixels stop being the black root behind it: there is no window
// manager yet, and Qt's windows have no background of their own.
#include "bench/SplashTimer.h"

#include "bench/Clock.h"
#include "bench/GameProcess.h"
#include "tests/support/ChildProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <poll.h>

namespace zubi::bench {
namespace {

constexpr int SplashWidth = 600;
constexpr int SplashHeight = 440;
constexpr const char* SplashTitlePart = "MIRBO";

bool IsSplash(Display* dpy, Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &items, &after, &value) == Success &&
        value) {
        found = std::strstr(reinterpret_cast<char*>(value), SplashTitlePart) != nullptr;
        XFree(value);
    }
    return found;
}

// A tenth of the pixels of three rows across the window no longer black: the splash has painted.
bool Painted(Display* dpy, Window w)
{
    int changed = 0;
    int seen = 0;
    for (int y : {4, SplashHeight / 2, SplashHeight - 5}) {
        XImage* row = XGetImage(dpy, w, 0, y, SplashWidth, 1, AllPlanes, ZPixmap);
        if (!row)
            return false;
        for (int x = 0; x < SplashWidth; ++x, ++seen)
            changed += XGetPixel(row, x, 0) != 0 ? 1 : 0;
        XDestroyImage(row);
    }
    return changed * 10 >= seen;
}

// One run, polling every 0.5 ms; false when no splash was painted within 10 s.
bool OneRun(Display* dpy, const std::vector<std::string>& env, const std::string& folder, double& mappedMs,
            double& shownMs)
{
    XSync(dpy, True); // nothing from an earlier run
    const int64_t started = NowNs();
    const pid_t pid = child::Spawn({ZUBI_GAME_BINARY}, env, -1, folder);
    const int64_t deadline = started + 10'000'000'000;
    Window splash = 0;
    bool shown = false;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    while (pid > 0 && !shown && NowNs() < deadline) {
        while (!splash && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && IsSplash(dpy, e.xmap.window)) {
                splash = e.xmap.window;
                mappedMs = Ms(NowNs() - started);
            }
        }
        shown = splash && Painted(dpy, splash);
        if (shown)
            shownMs = Ms(NowNs() - started);
        else if (!splash)
            poll(&p, 1, 1);
        else
            usleep(500);
    }
    child::Stop(pid, std::chrono::milliseconds(500));
    return shown;
}

} // namespace

SplashFigures MeasureSplash(const std::string& display, const std::string& folder, int runs)
{
    SplashFigures f;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) {
        f.failures = runs;
        return f;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    const std::vector<std::string> env = GameEnvironment(display, folder, {"SDL_AUDIODRIVER=dummy"});
    for (int i = 0; i < runs; ++i) {
        double mapped = 0;
        double shown = 0;
        if (OneRun(dpy, env, folder, mapped, shown)) {
            f.mappedMs.push_back(mapped);
            f.shownMs.push_back(shown);
        } else {
            ++f.failures;
        }
    }
    XCloseDisplay(dpy);
    return f;
}

} // namespace zubi::bench
