// Letters.cpp: builds the grid's character table from character codes.
#include "ranking/Letters.h"

namespace zubi {

// Every entry is set through assign(1, c): GCC 12 at -O3 reports a -Wrestrict false positive
// inside its own string header for assignments from a literal here.
void BuildLetters(LetterTable& Letters)
{
    for (int i = 0; i <= 25; ++i)
        Letters[i].assign(1, static_cast<char>(i + 65));
    Letters[26].assign(1, '+');
    Letters[27].assign(1, '-');
    Letters[28].assign(1, '*');
    Letters[29].assign(1, '/');
    for (int i = 30; i <= 55; ++i)
        Letters[i].assign(1, static_cast<char>(i + 67));
    Letters[56].assign(1, '<');
    Letters[57].assign(1, '>');
    Letters[58].assign(1, '!');
    Letters[59].assign(1, '?');
}

} // namespace zubi
