// LevelName.h: the captions of the three levels.
#pragma once

namespace zubi {

// "初級", "中級" or "上級" in UTF-8 for levels 1..3; empty text otherwise.
inline const char* LevelName(int level)
{
    switch (level) {
    case 1: return "初級";
    case 2: return "中級";
    case 3: return "上級";
    default: return "";
    }
}

} // namespace zubi
