// HammerCursor.cpp: the cursor picture from the resources, or a cross without it.
#include "ui/HammerCursor.h"

#include <QPixmap>

namespace zubi {

QCursor HammerCursor()
{
    const QPixmap picture(QStringLiteral(":/assets/cursor.png"));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, 4, 15);
}

} // namespace zubi
