// TaskBar.h: keeping a top-level window out of the desktop's task bar.
#pragma once

class QWidget;

namespace zubi {

// Gives `window` the skip-taskbar state of the window-manager hints. Call it before the window
// is mapped (from its show event at the latest): the state is read when it is mapped. Does
// nothing where the window system is not X11.
void KeepOutOfTaskBar(QWidget& window);

} // namespace zubi
