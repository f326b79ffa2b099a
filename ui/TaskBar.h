// TaskBar.h: keeping a top-level window out of the desktop's task bar.
#pragma once

class QWidget;

namespace zubi {

// Asks the window manager not to list `window` in task bars, through the skip-taskbar state:
// set before the window is first mapped, and asked for again once it is. Does nothing
// where the window system is not X11.
void KeepOutOfTaskBar(QWidget& window);

} // namespace zubi
