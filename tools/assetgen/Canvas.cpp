// Canvas.cpp: exact pixel masks and plotting on a 32-bit image.
#include "Canvas.h"

#include <algorithm>
#include <stdexcept>

namespace zubi::assetgen {

// Shapes are worked out as masks of one byte per pixel, combined by set operations, and only then
// painted onto a 32-bit image. Ellipse and Polygon are just tests handed to FromTest, which tries
// each pixel centre once. Combining leaves both operands alone and returns a new mask of the left
// one's size. Test reads outside the area as empty and Set ignores it, so neighbour lookups and
// shifts need no border checks. Fill, FillRect, Stamp and Blit all end in Plot, which does the
// clipping.
Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height), 0)
{
}

Mask Mask::FromTest(int width, int height, const std::function<bool(double, double)>& inside)
{
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m.Set(x, y, inside(x + 0.5, y + 0.5));
    return m;
}

Mask Mask::Ellipse(int width, int height, double cx, double cy, double rx, double ry)
{
    return FromTest(width, height, [=](double px, double py) {
        const double u = (px - cx) / rx;
        const double v = (py - cy) / ry;
        return u * u + v * v <= 1.0;
    });
}

Mask Mask::Polygon(int width, int height, const std::vector<std::pair<double, double>>& points)
{
    return FromTest(width, height, [&](double px, double py) {
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is counted too. With
        // no points the start value wraps, but the loop never runs and nothing is inside.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // Comparing both ends with the same strict > counts a vertex shared by two edges
            // consistently and rejects horizontal edges before the division by yj - yi. For an
            // edge from (0, 0) to (4, 4) and py = 1.5 the crossing is at 1.5, so px = 0.5 toggles
            // and px = 2.5 does not.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    });
}

bool Mask::Test(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return bits_[static_cast<std::size_t>(y * width_ + x)] != 0;
}

void Mask::Set(int x, int y, bool on)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    bits_[static_cast<std::size_t>(y * width_ + x)] = on ? 1 : 0;
}

Mask Mask::Union(const Mask& other) const
{
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            m.Set(x, y, Test(x, y) || other.Test(x, y));
    return m;
}

Mask Mask::Minus(const Mask& other) const
{
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            m.Set(x, y, Test(x, y) && !other.Test(x, y));
    return m;
}

Mask Mask::Intersect(const Mask& other) const
{
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            m.Set(x, y, Test(x, y) && other.Test(x, y));
    return m;
}

Mask Mask::Shifted(int dx, int dy) const
{
    Mask m(width_, height_);
    // Each target pixel pulls from its source, so whatever moves past the border is lost and the
    // vacated strip is empty.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            m.Set(x, y, Test(x - dx, y - dy));
    return m;
}

Mask Mask::Rim() const
{
    Mask m(width_, height_);
    // A shape that touches the border of the area gets a rim there as well, since outside reads as
    // empty.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            m.Set(x, y, Test(x, y) &&
                            (!Test(x - 1, y) || !Test(x + 1, y) || !Test(x, y - 1) || !Test(x, y + 1)));
    return m;
}

Mask Mask::Grown() const
{
    Mask m(width_, height_);
    // k walks the 3 × 3 neighbourhood, for example k = 5 looks at (x + 1, y). The loop must stop
    // at the first hit, or a later empty neighbour would clear the pixel again.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int k = 0; k < 9 && !m.Test(x, y); ++k)
                m.Set(x, y, Test(x + k % 3 - 1, y + k / 3 - 1));
    return m;
}

Mask Mask::Chamfered(int steps) const
{
    Mask m = *this;
    for (int s = 0; s < steps; ++s) {
        // Removals go into a copy so that one step judges all pixels by the same state; in place,
        // one removed corner would expose the next and eat along the row.
        Mask next = m;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const bool up = m.Test(x, y - 1), down = m.Test(x, y + 1);
                const bool left = m.Test(x - 1, y), right = m.Test(x + 1, y);
                // A pixel goes when it is open both vertically and horizontally. A 4 × 4 square
                // loses its 4 corners in the first step and the 8 pixels beside them in the
                // second.
                if ((!up || !down) && (!left || !right))
                    next.Set(x, y, false);
            }
        m = next;
    }
    return m;
}

Canvas::Canvas(int width, int height, QRgb fill) : image_(width, height, QImage::Format_ARGB32)
{
    image_.fill(fill);
}

Canvas Canvas::FromImage(const QImage& image)
{
    Canvas c(image.width(), image.height(), 0);
    // The fixed format matters to Plot: on an indexed image setPixel would take the colour as a
    // table index.
    c.image_ = image.convertToFormat(QImage::Format_ARGB32);
    return c;
}

void Canvas::Plot(int x, int y, QRgb colour)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    image_.setPixel(x, y, colour);
}

void Canvas::FillRect(int x, int y, int w, int h, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Plot(i, j, colour);
}

void Canvas::Fill(const Mask& mask, QRgb colour, int dx, int dy)
{
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Test(x, y))
                Plot(x + dx, y + dy, colour);
}

void Canvas::Stamp(int x, int y, std::initializer_list<std::string_view> rows, std::string_view key,
                   std::initializer_list<QRgb> colours)
{
    // Equal lengths keep the lookup by key position below within colours.
    if (key.size() != colours.size())
        throw std::logic_error("stamp key and colours differ in length");
    int j = 0;
    for (std::string_view row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            const auto k = key.find(row[static_cast<std::size_t>(i)]);
            // A character missing from the key leaves the canvas as it was; '.' is skipped only
            // because no key lists it.
            if (k != std::string_view::npos)
                Plot(x + i, y + j, *(colours.begin() + k));
        }
        ++j;
    }
}

void Canvas::Blit(const Canvas& source, int x, int y, int scale)
{
    for (int j = 0; j < source.Height(); ++j)
        for (int i = 0; i < source.Width(); ++i) {
            const QRgb c = source.At(i, j);
            // Partly transparent pixels are not blended but overwrite the target, alpha included.
            if (qAlpha(c) == 0)
                continue;
            FillRect(x + i * scale, y + j * scale, scale, scale, c);
        }
}

} // namespace zubi::assetgen
