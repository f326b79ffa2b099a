// AssetPaths.cpp: the paths under the resource prefix of assets.qrc.
#include "assets/AssetPaths.h"

namespace zubi::assets {

// Defines the resource paths that the header declares, and gathers the icon paths with their pixel
// sizes into one table for building the window icon.
const char* const SpriteSheet = ":/assets/sprites.png";
const char* const Cursor = ":/assets/cursor.png";
const char* const Icon16 = ":/assets/icon16.png";
const char* const Icon24 = ":/assets/icon24.png";
const char* const Icon32 = ":/assets/icon32.png";
const char* const Icon48 = ":/assets/icon48.png";
const char* const Icon64 = ":/assets/icon64.png";
const char* const Splash = ":/assets/splash.png";
const char* const Logo = ":/assets/logo.png";
const char* const Letters = ":/assets/letters.png";

// Keep smallest first: DrawnSizes takes the last one that fits, so a request for 40 pixels gets
// 32.
const IconArt IconSizes[IconSizeCount] = {{Icon16, 16}, {Icon24, 24}, {Icon32, 32}, {Icon48, 48}, {Icon64, 64}};

} // namespace zubi::assets
