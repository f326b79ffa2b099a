// Letters.h: the 10 x 6 characters of the name-entry grid.
#pragma once

#include <array>
#include <string>

namespace zubi {

inline constexpr int LetterColumns = 10;
inline constexpr int LetterRows = 6;
inline constexpr int LetterCount = LetterColumns * LetterRows;

// Index = column + row * 10; every entry is one character.
using LetterTable = std::array<std::string, LetterCount>;

// Fills Letters: "A".."Z", "+-*/", "a".."z", "<>!?".
void BuildLetters(LetterTable& Letters);

} // namespace zubi
