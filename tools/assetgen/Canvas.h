// Canvas.h: an exact, non-antialiased pixel surface with shape masks, outlines and text stamps.
#pragma once

#include <QImage>
#include <QRgb>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace zubi::assetgen {

// A set of pixels of a canvas-sized area; shapes are built as masks so that fills and
// outlines of the same shape always agree pixel for pixel.
class Mask {
public:
    Mask(int width, int height);
    // Every pixel whose centre (x + 0.5, y + 0.5) satisfies inside(cx, cy).
    static Mask FromTest(int width, int height, const std::function<bool(double, double)>& inside);
    // Ellipse through pixel centres: ((px - cx) / rx)^2 + ((py - cy) / ry)^2 <= 1.
    static Mask Ellipse(int width, int height, double cx, double cy, double rx, double ry);
    // Polygon by the even-odd rule on pixel centres; points are (x, y) pairs.
    static Mask Polygon(int width, int height, const std::vector<std::pair<double, double>>& points);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Test(int x, int y) const;
    void Set(int x, int y, bool on = true);

    Mask Union(const Mask& other) const;
    Mask Minus(const Mask& other) const;
    Mask Intersect(const Mask& other) const;
    Mask Shifted(int dx, int dy) const;
    // The mask's own pixels that touch a pixel outside it side-on: a thin 8-connected rim.
    Mask Rim() const;
    // The mask grown by one pixel in all eight directions.
    Mask Grown() const;
    // Convex corners cut back by `steps` diagonal pixels, so blocky shapes look moulded.
    Mask Chamfered(int steps) const;

private:
    int width_;
    int height_;
    std::vector<unsigned char> bits_;
};

class Canvas {
public:
    Canvas(int width, int height, QRgb fill);
    static Canvas FromImage(const QImage& image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    QRgb At(int x, int y) const { return image_.pixel(x, y); }
    const QImage& Image() const { return image_; }

    // Plotting outside the canvas is clipped silently.
    void Plot(int x, int y, QRgb colour);
    void FillRect(int x, int y, int w, int h, QRgb colour);
    void Fill(const Mask& mask, QRgb colour, int dx = 0, int dy = 0);
    // rows: one string per row; each character is looked up in key/colours, '.' is skipped.
    void Stamp(int x, int y, std::initializer_list<std::string_view> rows, std::string_view key,
               std::initializer_list<QRgb> colours);
    // Copies the non-transparent pixels of source, each enlarged to scale × scale.
    void Blit(const Canvas& source, int x, int y, int scale = 1);

private:
    QImage image_;
};

} // namespace zubi::assetgen
