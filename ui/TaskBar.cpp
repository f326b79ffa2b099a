// TaskBar.cpp: the skip-taskbar state of the window-manager hints, on X11.
#include "ui/TaskBar.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zubi {
namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

void KeepOutOfTaskBar(QWidget& window)
{
    Display* display = X11Display();
    if (!display)
        return;
    const auto id = static_cast<Window>(window.winId()); // creates the native window
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    // An unmapped window carries its initial states as a property, which Qt merges with its own.
    XChangeProperty(display, id, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&skip), 1);
    // A mapped one has to ask the window manager.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1; // add
    request.xclient.data.l[1] = static_cast<long>(skip);
    request.xclient.data.l[3] = 1; // from a normal application
    if (window.isVisible())
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
    XFlush(display);
}

} // namespace zubi
