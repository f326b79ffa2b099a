// NativePath.h: a file name in the game's Windows form (".\beat.wav") as this system spells it.
#pragma once

#include <algorithm>
#include <string>

namespace zubi {

inline std::string NativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace zubi
