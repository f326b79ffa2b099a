// NativePath.h: a players' file name in the Windows form (".\beat.wav") as this system spells it; the game does not call it.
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
