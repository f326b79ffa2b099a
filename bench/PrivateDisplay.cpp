// PrivateDisplay.cpp: Xvfb writes its display number to the descriptor named by -displayfd;
// openbox is up once it has set _NET_SUPPORTING_WM_CHECK on the root window.
#include "bench/PrivateDisplay.h"

#include "tests/support/ChildProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>

namespace zubi::bench {
namespace {

// Runs an X server and a window manager as child processes and waits for each one's own sign that
// it is up. Start has to succeed first: it reads the display name that StartWindowManager then
// hands to openbox and polls here. Each poll opens a connection of its own and closes it again, so
// nothing is held between tries.
bool ManagerRunning(const std::string& display)
{
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const bool set = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &items, &after, &value) == Success &&
                     items == 1;
    if (value)
        XFree(value);
    XCloseDisplay(dpy);
    return set;
}

} // namespace

PrivateDisplay::~PrivateDisplay()
{
    // The manager goes first, while the server it is connected to still runs.
    child::Stop(manager_);
    child::Stop(server_);
}

bool PrivateDisplay::Start(const std::string& folder)
{
    folder_ = folder;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC); // the write end stays open in Xvfb alone
    // -noreset: an X server whose last client leaves starts anew and refuses connections for a
    // moment, as it would after each look for the window manager below.
    server_ = child::Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                            "tcp", "-br", "-noreset"});
    close(fds[1]);
    char number[16] = {};
    size_t used = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (server_ > 0 && used + 1 < sizeof number && !std::strchr(number, '\n') && poll(&p, 1, 10'000) > 0) {
        const ssize_t n = read(fds[0], number + used, sizeof number - 1 - used);
        if (n <= 0)
            break;
        used += static_cast<size_t>(n);
    }
    close(fds[0]);
    if (!std::strchr(number, '\n')) {
        why_ = "Xvfb did not start (package xvfb)";
        return false;
    }
    name_ = std::string(":").append(number, std::strcspn(number, "\n"));
    return true;
}

bool PrivateDisplay::StartWindowManager()
{
    manager_ = child::Spawn({"openbox", "--sm-disable"},
                            {"DISPLAY=" + name_, "HOME=" + folder_, "XDG_CONFIG_HOME=" + folder_, "PATH=/usr/bin:/bin"});
    // A minute, what a loaded two-core machine may need; a window manager that has ended is not
    // waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (manager_ > 0 && std::chrono::steady_clock::now() < deadline) {
        if (ManagerRunning(name_))
            return true;
        if (child::Ended(manager_)) {
            manager_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    why_ = manager_ > 0 ? "openbox did not start within a minute" : "openbox did not start (package openbox)";
    return false;
}

} // namespace zubi::bench
