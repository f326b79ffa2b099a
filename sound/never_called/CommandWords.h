// CommandWords.h: splits a media command into its words; the game does not call it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubi {

// Words are separated by single blanks; blanks at the end are dropped ("stop wavefile ").
// There is no quoting: two blanks in a row, a leading blank or an empty command make the
// command malformed (nullopt), and a file name with a blank becomes two words.
std::optional<std::vector<std::string>> SplitCommand(std::string_view command);

} // namespace zubi
