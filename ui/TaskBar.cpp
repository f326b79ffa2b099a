// TaskBar.cpp: the skip-taskbar state of the window-manager hints, on X11.
#include "ui/TaskBar.h"

#include "widgets/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zubi {

void KeepOutOfTaskBar(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    const auto id = static_cast<Window>(NativeWindowId(window));
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    // An unmapped window carries its initial states as this property; Qt adds its own to it.
    XChangeProperty(display, id, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&skip), 1);
    XFlush(display);
}

} // namespace zubi
