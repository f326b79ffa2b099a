// WindowHints.h: what a top-level window asks of the window manager beyond Qt's own hints.
#pragma once

class QWidget;

namespace zubi {

// Gives `window` the skip-taskbar state of the window-manager hints. Call it before the window
// is mapped (from its show event at the latest): the state is read when it is mapped. Does
// nothing where the window system is not X11.
void KeepOutOfTaskBar(QWidget& window);

// Shows `window` with no icon of its own, where every other window shows the program's. On X11
// it also drops the window-menu decoration from the Motif hints: xfwm4 draws a window's icon as
// that menu's button, and a stand-in icon for a window that has none. Call it from the show event.
void ShowWithoutIcon(QWidget& window);

} // namespace zubi
