// Burst.cpp: spiky star polygons in red and yellow, with white lettering on the largest.
#include "Burst.h"

#include "Palette.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace zubi::assetgen {
namespace {

// Draws an explosion in one of three sizes by stacking star masks: a red star, its black rim, a
// smaller yellow star, then lettering, a white spot or sparks. Later fills cover earlier ones, so
// their order makes the picture. The masks and the layer share this cell size, and the helpers use
// coordinates inside the cell; only the last Blit applies the caller's x and y.
constexpr int Cell = 64;

// A star of `points` spikes; `wobble` varies the spike lengths so it reads as an explosion,
// not a badge. The table is fixed, so the picture is the same on every run.
Mask Star(double cx, double cy, double rx, double ry, double inner, int points, double turn)
{
    // The count must match the % 14 below; a star with more than fourteen spikes would reuse the
    // lengths from the start.
    static constexpr double wobble[] = {1.00, 0.86, 0.97, 0.80, 1.00, 0.90, 0.84, 0.98,
                                        0.88, 1.00, 0.82, 0.94, 0.87, 0.99};
    std::vector<std::pair<double, double>> outline;
    // Two corners per spike: even i is a tip, odd i the notch at inner.
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + std::numbers::pi * i / points;
        const double r = (i % 2 == 0) ? wobble[(i / 2) % 14] : inner;
        // Angle 0 points straight up and turn is in radians. The large outer star's first tip has
        // angle 0.12 and length 1.00, which gives about (35.3, 5.7).
        outline.emplace_back(cx + rx * r * std::sin(a), cy - ry * r * std::cos(a));
    }
    return Mask::Polygon(Cell, Cell, outline);
}

void Spark(Canvas& c, int x, int y)
{
    using namespace colour;
    // The key letters and the colours pair up by position, k with Black and y with Yellow.
    c.Stamp(x, y, {".k.", "kyk", ".k."}, "ky", {Black, Yellow});
}

void BigSpark(Canvas& c, int x, int y)
{
    using namespace colour;
    c.Stamp(x, y, {"..k..", ".kyk.", "kyyyk", ".kyk.", "..k.."}, "ky", {Black, Yellow});
}

// "HIT!" in chunky two-pixel strokes, white, each letter outlined in black on its own.
void Lettering(Canvas& c, int x, int y)
{
    using namespace colour;
    // Rows of one letter must be equally wide, since the advance to the next letter measures only
    // the first row.
    static constexpr std::string_view letters[][5] = {
        {"#.#", "#.#", "###", "#.#", "#.#"},
        {"###", ".#.", ".#.", ".#.", "###"},
        {"###", ".#.", ".#.", ".#.", ".#."},
        {"#", "#", "#", ".", "#"},
    };
    Mask ink(Cell, Cell);
    Mask edge(Cell, Cell);
    for (const auto& letter : letters) {
        Mask one(Cell, Cell);
        // Each # becomes a 2 by 2 block: k from 0 to 3 gives the offsets (0,0), (1,0), (0,1) and
        // (1,1).
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < static_cast<int>(letter[row].size()); ++col)
                if (letter[row][static_cast<std::size_t>(col)] == '#')
                    for (int k = 0; k < 4; ++k)
                        one.Set(x + col * 2 + k % 2, y + row * 2 + k / 2);
        ink = ink.Union(one);
        edge = edge.Union(one.Grown());
        // Two pixels per column plus a gap of 3: nine for a three-column letter. Starting at 18,
        // the letters begin at 18, 27, 36 and 45.
        x += static_cast<int>(letter[0].size()) * 2 + 3;
    }
    // All outlines go down before any white, so one letter's edge cannot cover its neighbour.
    c.Fill(edge, Black);
    c.Fill(ink, White);
}

} // namespace

void DrawBurst(Canvas& canvas, int x, int y, BurstSize size)
{
    using namespace colour;
    Canvas layer(Cell, Cell, Clear);
    switch (size) {
    case BurstSize::Large: {
        const Mask outer = Star(32.0, 30.0, 27.5, 24.5, 0.62, 12, 0.12);
        const Mask inner = Star(32.0, 30.5, 20.0, 17.0, 0.66, 12, 0.38);
        layer.Fill(outer, Red);
        layer.Fill(outer.Rim(), Black);
        layer.Fill(inner, Yellow);
        // The text covers x 18 to 46, which centres it on the star's 32.
        Lettering(layer, 18, 25);
        break;
    }
    case BurstSize::Medium: {
        const Mask outer = Star(32.0, 36.0, 17.0, 14.5, 0.6, 9, 0.3);
        const Mask inner = Star(32.0, 36.5, 10.5, 9.0, 0.62, 9, 0.55);
        layer.Fill(outer, Red);
        layer.Fill(outer.Rim(), Black);
        layer.Fill(inner, Yellow);
        layer.Stamp(29, 34, {".ww.", "wwww", ".ww."}, "w", {White});
        BigSpark(layer, 8, 14);
        BigSpark(layer, 50, 20);
        Spark(layer, 14, 34);
        Spark(layer, 47, 37);
        break;
    }
    case BurstSize::Small: {
        // No spike is longer than 1.00, so the star stays within x 23 to 41 and y 34.5 to 49.5,
        // lower than the sparks placed at y 15 to 29.
        const Mask outer = Star(32.0, 42.0, 9.0, 7.5, 0.55, 7, 0.2);
        const Mask inner = Star(32.0, 42.0, 5.0, 4.2, 0.6, 7, 0.5);
        layer.Fill(outer, Red);
        layer.Fill(outer.Rim(), Black);
        layer.Fill(inner, Yellow);
        Spark(layer, 10, 24);
        Spark(layer, 51, 29);
        Spark(layer, 25, 18);
        Spark(layer, 40, 15);
        break;
    }
    }
    canvas.Blit(layer, x, y);
}

} // namespace zubi::assetgen
