// OwnCaption.h: the caption bar a window draws itself where no window manager draws one.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace zubi {

// Whether the game draws its windows' caption bars: on Wayland. mutter and weston draw none for
// a Wayland client, and Qt's own bar offers minimise and maximise and keeps its size when the
// game is scaled by QT_SCALE_FACTOR.
bool DrawsOwnCaptions();

// Gives `window` a caption bar of its own across its top where the game draws its captions:
// the window's icon (if it has one of its own or the program's), its title and a close box;
// pressing the bar moves the window. The window becomes frameless and its client area begins
// below the bar: a window laid out by a layout keeps its layout; the children of one that
// places them itself move down. Call it once the children are placed, before the first show.
void AddOwnCaption(QWidget& window);

// The same, on any platform (for the tests).
void AddCaptionBar(QWidget& window);

// Whether `widget` is the caption bar that AddOwnCaption gave its window.
bool IsOwnCaption(const QWidget& widget);

// Where `window`'s client area begins, and the window's size for a client area of `client`:
// below and with its own caption bar, if it has one.
QPoint ClientOrigin(const QWidget& window);
QSize SizeForClient(const QWidget& window, QSize client);

} // namespace zubi
