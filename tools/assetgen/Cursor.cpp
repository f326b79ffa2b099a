// Cursor.cpp: the hammer drawn in a frame turned 45 degrees, so head and handle stay square.
#include "Cursor.h"

#include "Canvas.h"
#include "Palette.h"
#include "core/SpriteLayout.h"

#include <cmath>

namespace zubi::assetgen {
namespace {

constexpr int Size = 32;
constexpr double Diagonal = 0.70710678118654752;
constexpr double HeadLength = 14.0; // along the head, face to face
constexpr double HeadRadius = 5.0;
constexpr double FaceDepth = 1.8;   // how far the end faces bulge, seen at a slant

// Pixel centre of the hot spot, and from it the head's middle half a head further up right.
constexpr double FaceX = CursorHotSpot.X + 0.5;
constexpr double FaceY = CursorHotSpot.Y + 0.5;
constexpr double MidX = FaceX + HeadLength / 2 * Diagonal;
constexpr double MidY = FaceY - HeadLength / 2 * Diagonal;

// u runs along the head towards the striking face (lower left), v along the handle (lower
// right); both measured from the head's middle.
double U(double px, double py) { return (-(px - MidX) + (py - MidY)) * Diagonal; }
double V(double px, double py) { return ((px - MidX) + (py - MidY)) * Diagonal; }

bool InFace(double u, double v, double at)
{
    const double a = (u - at) / FaceDepth;
    const double b = v / HeadRadius;
    return a * a + b * b <= 1.0;
}

Mask Region(const auto& test) { return Mask::FromTest(Size, Size, test); }

} // namespace

QImage DrawCursor()
{
    using namespace colour;
    Canvas c(Size, Size, Clear);

    const Mask handle = Region([](double px, double py) {
        const double u = U(px, py), v = V(px, py);
        const double knob = (v - 18.5) / 2.9;
        return (std::abs(u) <= 1.9 && v >= 0.0 && v <= 18.5) || knob * knob + (u / 2.9) * (u / 2.9) <= 1.0;
    });
    c.Fill(handle, Blue);
    c.Fill(handle.Intersect(Region([](double px, double py) { return U(px, py) < -0.7; })), LightBlue);
    c.Fill(handle.Intersect(Region([](double px, double py) { return U(px, py) > 1.0; })), Navy);
    c.Fill(handle.Rim(), Black);

    const Mask head = Region([](double px, double py) {
        const double u = U(px, py), v = V(px, py);
        return (std::abs(u) <= HeadLength / 2 && std::abs(v) <= HeadRadius) ||
               InFace(u, v, HeadLength / 2) || InFace(u, v, -HeadLength / 2);
    });
    const Mask bands = Region([](double px, double py) {
        const double u = std::abs(U(px, py));
        return u >= 2.4 && u <= 4.6;
    });
    const Mask shade = Region([](double px, double py) { return V(px, py) > HeadRadius - 1.6; });
    const Mask shine = Region([](double px, double py) {
        const double v = V(px, py);
        return v < -HeadRadius + 2.4 && v > -HeadRadius + 1.0;
    });
    c.Fill(head, Yellow);
    c.Fill(head.Intersect(shade), Ochre);
    c.Fill(head.Intersect(bands), Red);
    c.Fill(head.Intersect(bands).Intersect(shade), DarkRed);
    c.Fill(head.Minus(bands).Intersect(shine), White);
    // The near face, which strikes: flat and pale.
    const Mask face = Region([](double px, double py) { return InFace(U(px, py), V(px, py), HeadLength / 2); });
    c.Fill(face, Cream);
    c.Fill(head.Rim(), Black);
    c.Fill(face.Rim().Minus(head.Rim()).Intersect(Region([](double px, double py) {
               return U(px, py) < HeadLength / 2;
           })),
           Ochre);
    return c.Image();
}

} // namespace zubi::assetgen
