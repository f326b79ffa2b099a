// AssetPaths.h: resource paths of the game's pictures; linking zubi_assets makes them load.
#pragma once

namespace zubi::assets {

extern const char* const SpriteSheet; // 256 × 128, the board's frames and empty hole
extern const char* const Cursor;      // 32 × 32 hammer, hot spot in core/SpriteLayout.h
extern const char* const Icon32;
extern const char* const Icon16;
extern const char* const Splash;      // 600 × 460
extern const char* const Logo;        // 210 × 105
extern const char* const Letters;     // 200 × 120 name-entry grid

} // namespace zubi::assets
