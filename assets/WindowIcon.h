// WindowIcon.h: the program icon for windows, handing out only the art as drawn.
#pragma once

#include <QIcon>

namespace zubi::assets {

// Needs a QGuiApplication.
QIcon WindowIcon();

} // namespace zubi::assets
