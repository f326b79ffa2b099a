// Centring.h: placing a window in the middle of a screen by its outer size, with the frame
// the window manager puts around it known before the window is first shown.
#pragma once

#include <QSize>

class QWidget;

namespace zubi {

// Moves `window` so that a window of `client` size with its frame is centred on its screen,
// halves dropped. On X11 the frame is the window manager's _NET_FRAME_EXTENTS, asked for
// before the window is mapped, so it opens in its place. Where the window manager does not
// answer that request, the window is centred again once it has been framed; without a
// window manager there is no frame.
void CentreOnScreen(QWidget& window, QSize client);

} // namespace zubi
