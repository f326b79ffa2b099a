// Surface.cpp: raster copies with SRCCOPY, SRCAND and SRCINVERT semantics on 32-bit pixels.
#include "ui/Surface.h"

#include <QWidget>

#include <cstdint>

namespace zubi {
namespace {

enum class RasterOp { Copy, And, Invert };

void Blit(const QImage& from, QImage& to, int left, int top, int right, int bottom, int x, int y, RasterOp op)
{
    const int16_t l = static_cast<int16_t>(left), t = static_cast<int16_t>(top);
    const int width = static_cast<int16_t>(right) - l;
    const int height = static_cast<int16_t>(bottom) - t;
    const int16_t dx = static_cast<int16_t>(x), dy = static_cast<int16_t>(y);
    for (int row = 0; row < height; ++row) {
        const int sy = t + row, ty = dy + row;
        if (sy < 0 || sy >= from.height() || ty < 0 || ty >= to.height())
            continue;
        const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        QRgb* dst = reinterpret_cast<QRgb*>(to.scanLine(ty));
        for (int col = 0; col < width; ++col) {
            const int sx = l + col, tx = dx + col;
            if (sx < 0 || sx >= from.width() || tx < 0 || tx >= to.width())
                continue;
            // The alpha byte stays opaque: the operations work on the colour values only.
            switch (op) {
            case RasterOp::Copy: dst[tx] = src[sx] | 0xFF000000u; break;
            case RasterOp::And: dst[tx] = (dst[tx] & src[sx]) | 0xFF000000u; break;
            case RasterOp::Invert: dst[tx] = (dst[tx] ^ src[sx]) | 0xFF000000u; break;
            }
        }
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
    Blit(source.Image(), destination.Image(), left, top, right, bottom, x, y, RasterOp::Copy);
    destination.Refresh();
}

void BltMasked(Surface& image, Surface& mask, Surface& destination, int left, int top, int right, int bottom, int x,
               int y)
{
    Blit(mask.Image(), destination.Image(), left, top, right, bottom, x, y, RasterOp::And);
    Blit(image.Image(), destination.Image(), left, top, right, bottom, x, y, RasterOp::Invert);
    destination.Refresh();
}

} // namespace zubi
