// AssetPaths.cpp: the paths under the resource prefix of assets.qrc.
#include "assets/AssetPaths.h"

namespace zubi::assets {

const char* const SpriteSheet = ":/assets/sprites.png";
const char* const Cursor = ":/assets/cursor.png";
const char* const Icon32 = ":/assets/icon32.png";
const char* const Icon16 = ":/assets/icon16.png";
const char* const Splash = ":/assets/splash.png";
const char* const Logo = ":/assets/logo.png";
const char* const Letters = ":/assets/letters.png";

} // namespace zubi::assets
