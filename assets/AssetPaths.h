// AssetPaths.h: resource paths of the game's pictures; linking zubi_assets makes them load.
#pragma once

namespace zubi::assets {

extern const char* const SpriteSheet; // 256 × 128, the board's frames and empty hole
extern const char* const Cursor;      // 32 × 32 hammer, hot spot in core/SpriteLayout.h
extern const char* const Icon16;      // the program icon, drawn at each size a title bar asks
extern const char* const Icon24;      // for at scales 1, 1.5 and 2
extern const char* const Icon32;
extern const char* const Icon48;      // the 24 with each pixel doubled
extern const char* const Icon64;      // the 32 with each pixel doubled
extern const char* const Splash;      // 600 × 460
extern const char* const Logo;        // 210 × 105
extern const char* const Letters;     // 200 × 120 name-entry grid

struct IconArt {
    const char* path;
    int size;
};
// Every size of the program icon, smallest first: the window icon offers them all.
inline constexpr int IconSizeCount = 5;
extern const IconArt IconSizes[IconSizeCount];

} // namespace zubi::assets
