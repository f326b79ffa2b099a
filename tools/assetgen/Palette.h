// Palette.h: the named colours the artwork is drawn in.
#pragma once

#include <QRgb>

namespace zubi::assetgen::colour {

// The board's eight colours; the sprite sheet uses exactly these.
inline constexpr QRgb Teal = 0xff008080;
inline constexpr QRgb Green = 0xff00ff00;
inline constexpr QRgb Brown = 0xff804000;
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb DarkRed = 0xff800000;
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Yellow = 0xffffff00;

// Further colours of the cursor, splash and letter grid.
inline constexpr QRgb Clear = 0x00000000;
inline constexpr QRgb Blue = 0xff0000ff;
inline constexpr QRgb LightBlue = 0xff60a0ff;
inline constexpr QRgb Navy = 0xff000080;
inline constexpr QRgb Ochre = 0xffc09000;
inline constexpr QRgb Cream = 0xffffffa0;
inline constexpr QRgb Orange = 0xffff8040;
inline constexpr QRgb Grey = 0xffc0c0c0;

} // namespace zubi::assetgen::colour
