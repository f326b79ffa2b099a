// HammerCursor.cpp: the cursor picture from the resources, or a cross without it.
#include "ui/HammerCursor.h"

#include "assets/AssetPaths.h"
#include "core/SpriteLayout.h"

#include <QPixmap>

#include <cmath>

namespace zubi {
namespace {

// The first device pixel d with floor(d / scale) == pixel.
int FirstDevicePixel(int pixel, double scale)
{
    return static_cast<int>(std::ceil(pixel * scale - 1e-6));
}

} // namespace

QCursor HammerCursor(double devicePixelRatio)
{
    const QPixmap picture(QString::fromLatin1(assets::Cursor));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    if (!(devicePixelRatio > 1.0 + 1e-6) || !std::isfinite(devicePixelRatio))
        return QCursor(picture, CursorHotSpot.X, CursorHotSpot.Y);
    // The window system takes a cursor's pixels and hot spot as device pixels.
    const QSize size(static_cast<int>(std::lround(picture.width() * devicePixelRatio)),
                     static_cast<int>(std::lround(picture.height() * devicePixelRatio)));
    const QPixmap enlarged = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QCursor(enlarged, FirstDevicePixel(CursorHotSpot.X, devicePixelRatio), FirstDevicePixel(CursorHotSpot.Y, devicePixelRatio));
}

} // namespace zubi
