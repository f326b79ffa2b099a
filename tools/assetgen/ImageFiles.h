// ImageFiles.h: writes pictures as PNG in the pixel format each consumer expects.
#pragma once

#include <QImage>
#include <QString>

namespace zubi::assetgen {

// An opaque picture as an 8-bit palette PNG whose palette holds exactly the colours used,
// in order of first appearance. Throws if it has more than 256 colours or any transparency.
void SavePalettePng(const QImage& image, const QString& path);
// An opaque picture as a 24-bit RGB PNG.
void SaveRgbPng(const QImage& image, const QString& path);
// A picture with transparency as a 32-bit RGBA PNG.
void SaveRgbaPng(const QImage& image, const QString& path);

} // namespace zubi::assetgen
