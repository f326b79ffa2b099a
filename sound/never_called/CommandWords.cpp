// CommandWords.cpp: the blank-separated words of a media command; the game does not call it.
#include "sound/never_called/CommandWords.h"

namespace zubi {

std::optional<std::vector<std::string>> SplitCommand(std::string_view command)
{
    while (!command.empty() && command.back() == ' ')
        command.remove_suffix(1);
    if (command.empty())
        return std::nullopt;
    std::vector<std::string> words;
    for (;;) {
        const size_t blank = command.find(' ');
        const std::string_view word = command.substr(0, blank);
        if (word.empty())
            return std::nullopt;
        words.emplace_back(word);
        if (blank == std::string_view::npos)
            return words;
        command.remove_prefix(blank + 1);
    }
}

} // namespace zubi
