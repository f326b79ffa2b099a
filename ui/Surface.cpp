// Surface.cpp: the rectangle copy on 32-bit pixels, with 16-bit coordinates and clipping.
#include "ui/Surface.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zubi {
namespace {

QRect Blit(const QImage& from, QImage& to, int left, int top, int right, int bottom, int x, int y)
{
    const int l = static_cast<int16_t>(left), t = static_cast<int16_t>(top);
    const int width = static_cast<int16_t>(right) - l;
    const int height = static_cast<int16_t>(bottom) - t;
    const int dx = static_cast<int16_t>(x), dy = static_cast<int16_t>(y);
    // Clip once, on both pictures, so the row loops below stay plain.
    const int firstCol = std::max({0, -l, -dx});
    const int lastCol = std::min({width, from.width() - l, to.width() - dx});
    const int firstRow = std::max({0, -t, -dy});
    const int lastRow = std::min({height, from.height() - t, to.height() - dy});
    if (firstCol >= lastCol || firstRow >= lastRow)
        return {};
    // The pointers are taken once: every scanLine() call on a writable image checks whether it
    // must detach, which cost more than the copy of a 64-pixel row itself.
    const qsizetype fromStride = from.bytesPerLine(), toStride = to.bytesPerLine();
    // The destination first, so that its detach cannot leave the source pointer behind.
    uchar* dst = to.bits() + (dy + firstRow) * toStride + sizeof(QRgb) * (dx + firstCol);
    const uchar* src = from.constBits() + (t + firstRow) * fromStride + sizeof(QRgb) * (l + firstCol);
    const size_t rowBytes = sizeof(QRgb) * static_cast<size_t>(lastCol - firstCol);
    for (int row = firstRow; row < lastRow; ++row, src += fromStride, dst += toStride)
        std::memcpy(dst, src, rowBytes);
    return QRect(dx + firstCol, dy + firstRow, lastCol - firstCol, lastRow - firstRow);
}

} // namespace

Surface::Surface(int width, int height, QRgb backColour) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(backColour);
}

Surface::Surface(QImage picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

void Surface::Refresh(const QRegion& changed)
{
    ++refreshes_;
    // Deferred, so that all of a tick's changes reach the screen in one paint.
    if (view_ && !changed.isEmpty())
        view_->update(changed);
}

void BltCopy(Surface& source, Surface& destination, int left, int top, int right, int bottom, int x, int y)
{
    destination.Refresh(CopyPixels(source, destination, left, top, right, bottom, x, y));
}

QRect CopyPixels(const Surface& source, Surface& destination, int left, int top, int right, int bottom, int x, int y)
{
    return Blit(source.Image(), destination.Image(), left, top, right, bottom, x, y);
}

} // namespace zubi
