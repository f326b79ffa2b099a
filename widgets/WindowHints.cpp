// WindowHints.cpp: the skip-taskbar state and the icon's absence in the window-manager hints.
#include "widgets/WindowHints.h"

#include "widgets/NativeWindow.h"

#include <QGuiApplication>
#include <QIcon>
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

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr long MotifDecorationsFlag = 1L << 1;
constexpr long MotifWindowMenu = 1L << 4;

} // namespace

void KeepOutOfTaskBar(QWidget& window)
{
    Display* display = X11Display();
    if (!display)
        return;
    const auto id = static_cast<Window>(NativeWindowId(window));
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    // An unmapped window carries its initial states as this property; Qt adds its own to it.
    XChangeProperty(display, id, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&skip), 1);
    XFlush(display);
}

void ShowWithoutIcon(QWidget& window)
{
    // An empty icon of the window's own: Qt then removes the icon property instead of giving the
    // window the program's.
    window.setWindowIcon(QIcon());
    Display* display = X11Display();
    if (!display)
        return;
    const auto id = static_cast<Window>(NativeWindowId(window));
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, id, motif, 0, 5, False, motif, &type, &format, &count, &after, &data) == Success &&
        type == motif && format == 32 && count == 5) {
        long hints[5];
        for (int i = 0; i < 5; ++i)
            hints[i] = reinterpret_cast<const long*>(data)[i];
        if (hints[0] & MotifDecorationsFlag) {
            hints[2] &= ~MotifWindowMenu;
            XChangeProperty(display, id, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints),
                            5);
            XFlush(display);
        }
    }
    if (data)
        XFree(data);
}

} // namespace zubi
