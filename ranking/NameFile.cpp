// NameFile.cpp: writing the names file and reading its comma- and line-delimited items.
#include "ranking/NameFile.h"

namespace zubi {
namespace {

// Turns the table's names into quoted lines and back again. ReadItems makes one forward pass: it
// takes a field, notes whether a comma ended it, steps over that delimiter and repeats until it
// has enough items. ReadNames is that pass with the table's size as the count, so it reads what
// WriteNames produces.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool EndsField(char c) { return c == ',' || IsLineEnd(c); }

// Steps over one delimiter at pos; CR LF counts as one line end.
std::size_t SkipDelimiter(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return pos;
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

} // namespace

std::optional<std::vector<std::string>> ReadItems(std::string_view text, std::size_t count)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    bool afterComma = false; // a comma promises a field, even an empty one
    while (items.size() < count) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        // A comma at the very end still owes one empty item: "a," yields "a" and "" for a count of
        // 2, but nothing for a count of 3.
        if (pos == text.size() && !afterComma)
            return std::nullopt;
        if (pos < text.size() && IsLineEnd(text[pos]) && !afterComma) {
            pos = SkipDelimiter(text, pos); // a blank line holds no item
            continue;
        }
        std::string item;
        if (pos < text.size() && text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            // With no closing quote, end is the text's size, so a lone quote as the last byte
            // gives an empty item.
            item.assign(text.substr(pos + 1, end - pos - 1));
            pos = close == std::string_view::npos ? end : close + 1;
            while (pos < text.size() && !EndsField(text[pos]))
                ++pos;
        } else {
            const std::size_t start = pos;
            while (pos < text.size() && !EndsField(text[pos]))
                ++pos;
            std::size_t end = pos;
            // Blanks before the field are already skipped, so only the tail needs trimming.
            while (end > start && IsBlank(text[end - 1]))
                --end;
            item.assign(text.substr(start, end - start));
        }
        // Must be read before SkipDelimiter moves pos past the comma.
        afterComma = pos < text.size() && text[pos] == ',';
        pos = SkipDelimiter(text, pos);
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<std::string>> ReadNames(std::string_view text)
{
    return ReadItems(text, TableSize);
}

std::string WriteNames(const RankingTable& table)
{
    std::string text;
    for (const auto& level : table.RankName) {
        for (const std::string& name : level) {
            text += '"';
            text += name;
            text += "\"\r\n";
        }
    }
    return text;
}

} // namespace zubi
