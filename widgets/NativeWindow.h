// NativeWindow.h: the window-system window of a top-level widget, made without side effects.
#pragma once

#include <QCoreApplication>
#include <QWidget>

namespace zubi {

// Creates `window`'s native window if it has none yet and returns its id. QWidget::winId()
// alone would mark a dialog native and then make every sibling of it native too: the main
// window's central widget and menu bar. A press on such a child arrives in the child's own
// coordinates, and on Wayland the child becomes a subsurface whose frames wait for the main
// window's next commit, which a modal dialog holds off.
inline WId NativeWindowId(QWidget& window)
{
    const bool keptAlien = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    const WId id = window.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, keptAlien);
    return id;
}

} // namespace zubi
