// XvfbSplash.cpp: the X server tells us of the map (MapNotify on the root window), and the
// paint is seen when the window's pixels stop being the black root behind it: there is no window
// manager, and Qt's windows have no background of their own.
#include "bench/XvfbSplash.h"

#include "bench/Clock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

constexpr int SplashWidth = 600;
constexpr int SplashHeight = 440;
constexpr const char* SplashTitlePart = "MIRBO";

int IgnoreXError(Display*, XErrorEvent*) { return 0; } // the splash may be gone by any request

struct Server {
    pid_t pid = -1;
    std::string display;
};

// Xvfb picks a free display and writes its number to the pipe we hand it.
Server StartXvfb()
{
    Server server;
    int fds[2];
    if (pipe(fds) != 0)
        return server;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // It tries taken displays on its way to a free one and says so: not for our report.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-br",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return server;
    }
    char number[16] = {};
    size_t used = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (used + 1 < sizeof number && poll(&p, 1, 10'000) > 0) {
        const ssize_t n = read(fds[0], number + used, sizeof number - 1 - used);
        if (n <= 0)
            break;
        used += static_cast<size_t>(n);
        if (std::strchr(number, '\n'))
            break;
    }
    close(fds[0]);
    if (!std::strchr(number, '\n')) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return server;
    }
    server.pid = pid;
    server.display = std::string(":").append(number, std::strcspn(number, "\n"));
    return server;
}

void StopProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool IsSplash(Display* dpy, Window w)
{
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, w, netName, 0, 256, False, utf8, &type, &format, &items, &after, &value) == Success &&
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

void Drain(Display* dpy)
{
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
}

// One run; false when no splash was painted within 10 s.
bool OneRun(Display* dpy, const std::string& display, const std::string& game, const std::string& workDir,
            double& mappedMs, double& shownMs)
{
    Drain(dpy);
    const int64_t forked = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return false;
    const int64_t deadline = forked + 10'000'000'000;
    Window splash = 0;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    while (!splash && NowNs() < deadline) {
        if (!XPending(dpy)) {
            poll(&p, 1, 50);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == MapNotify && IsSplash(dpy, e.xmap.window)) {
            splash = e.xmap.window;
            mappedMs = Ms(NowNs() - forked);
        }
    }
    bool shown = false;
    while (splash && !shown && NowNs() < deadline) {
        shown = Painted(dpy, splash);
        if (shown)
            shownMs = Ms(NowNs() - forked);
        else
            usleep(500);
    }
    StopProcess(pid);
    return shown;
}

} // namespace

SplashFigures MeasureSplashUnderXvfb(const std::string& game, const std::string& workDir, int runs)
{
    SplashFigures f;
    const Server server = StartXvfb();
    if (server.pid < 0)
        return f;
    Display* dpy = nullptr;
    for (int attempt = 0; attempt < 100 && !dpy; ++attempt) {
        dpy = XOpenDisplay(server.display.c_str());
        if (!dpy)
            usleep(20'000);
    }
    if (!dpy) {
        StopProcess(server.pid);
        return f;
    }
    XSetErrorHandler(IgnoreXError);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    f.method = "zubi-tataki on a private Xvfb, fork to the splash's pixels on the X screen (polled every 0.5 ms)";
    for (int i = 0; i < runs; ++i) {
        double mapped = 0;
        double shown = 0;
        if (OneRun(dpy, server.display, game, workDir, mapped, shown)) {
            f.mappedMs.push_back(mapped);
            f.shownMs.push_back(shown);
        } else {
            ++f.failures;
        }
    }
    XCloseDisplay(dpy);
    StopProcess(server.pid);
    return f;
}

} // namespace zubi::bench
