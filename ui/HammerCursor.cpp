// HammerCursor.cpp: the cursor picture from the resources, or a cross without it.
#include "ui/HammerCursor.h"

#include "assets/AssetPaths.h"
#include "core/SpriteLayout.h"

#include <QPixmap>

namespace zubi {

QCursor HammerCursor()
{
    const QPixmap picture(QString::fromLatin1(assets::Cursor));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, CursorHotSpot.X, CursorHotSpot.Y);
}

} // namespace zubi
