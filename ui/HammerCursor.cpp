// HammerCursor.cpp: the cursor picture from the resources, or a cross without it.
#include "ui/HammerCursor.h"

#include <QPixmap>
#include <cmath>

namespace zubi {

QCursor HammerCursor(qreal devicePixelRatio)
{
    QPixmap picture(QStringLiteral(":/assets/cursor.png"));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    if (scale > 1) {
        picture = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        picture.setDevicePixelRatio(scale);
    }
    return QCursor(picture, 4, 15);
}

} // namespace zubi
