// Letters.cpp: builds the grid's character table from character codes.
#include "ranking/Letters.h"

namespace zubi {

void BuildLetters(LetterTable& Letters)
{
    for (int i = 0; i <= 25; ++i)
        Letters[i] = std::string(1, static_cast<char>(i + 65));
    Letters[26] = "+";
    Letters[27] = "-";
    Letters[28] = "*";
    Letters[29] = "/";
    for (int i = 30; i <= 55; ++i)
        Letters[i] = std::string(1, static_cast<char>(i + 67));
    Letters[56] = "<";
    Letters[57] = ">";
    Letters[58] = "!";
    Letters[59] = "?";
}

} // namespace zubi
