// Surface.cpp: the rectangle copy on 32-bit pixels, with 16-bit coordinates and clipping.
#include "ui/Surface.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zubi {
namespace {

void Blit(const QImage& from, QImage& to, int left, int top, int right, int bottom, int x, int y)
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
    if (firstCol >= lastCol)
        return;
    for (int row = firstRow; row < lastRow; ++row) {
        const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(t + row)) + l + firstCol;
        QRgb* dst = reinterpret_cast<QRgb*>(to.scanLine(dy + row)) + dx + firstCol;
        std::memcpy(dst, src, sizeof(QRgb) * (lastCol - firstCol));
    }
}

} // namespace

Surface::Surface(int width, int height, QRgb backColour) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(backColour);
}

Surface::Surface(QImage picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

void Surface::Refresh()
{
    ++refreshes_;
    if (view_)
        view_->repaint();
}

void BltCopy(Surface& source, Surface& destination, int left, int top, int right, int bottom, int x, int y)
{
    Blit(source.Image(), destination.Image(), left, top, right, bottom, x, y);
    destination.Refresh();
}

} // namespace zubi
