// NameFile.cpp: writing the names file and reading its comma- and line-delimited items.
#include "ranking/store/NameFile.h"

#include <algorithm>

namespace zubi {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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

// The verdict on the text: items only when they were all read.
ItemsRead Judge(ItemsVerdict verdict, std::vector<std::string> items)
{
    if (verdict != ItemsVerdict::Read)
        items.clear();
    return {verdict, std::move(items)};
}

// True when the name reads back the same written bare on its own line (after a mark of its
// own at the start of the file, since the reader skips one there).
bool ReadsBackBare(std::string_view name)
{
    return !name.empty() && name.front() != '"' && !IsBlank(name.front()) && !IsBlank(name.back()) &&
           name.find_first_of(",\r\n") == std::string_view::npos;
}

// A name between quotes unless that would not read back: a quote ends a quoted name.
void AppendName(std::string& text, const std::string& name)
{
    if (name.find('"') == std::string::npos) {
        text += '"' + name + '"';
    } else if (ReadsBackBare(name)) {
        if (text.empty() && name.starts_with(ByteOrderMark))
            text += ByteOrderMark;
        text += name;
    } else {
        // Neither the reader nor the letter grid gives such a name; its quotes go,
        // so that it cannot take the names after it along.
        std::string quoteless = name;
        std::erase(quoteless, '"');
        text += '"' + quoteless + '"';
    }
    text += "\r\n";
}

} // namespace

ItemsRead ParseItems(std::string_view text, std::size_t count, bool whole)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    if (text.starts_with(ByteOrderMark))
        pos = ByteOrderMark.size();
    else if (!whole && ByteOrderMark.starts_with(text))
        return {ItemsVerdict::NeedMore, {}};
    // Reaching the end of a part of the text leaves the items unknown.
    const auto atEnd = [&](std::size_t at) { return at >= text.size(); };
    const auto needMore = [&] { return Judge(ItemsVerdict::NeedMore, {}); };
    bool afterComma = false; // a comma promises a field, even an empty one
    while (items.size() < count) {
        while (!atEnd(pos) && IsBlank(text[pos]))
            ++pos;
        if (atEnd(pos) && !whole)
            return needMore();
        if (atEnd(pos) && !afterComma)
            return Judge(ItemsVerdict::TooFew, {});
        if (!atEnd(pos) && IsLineEnd(text[pos]) && !afterComma) {
            pos = SkipDelimiter(text, pos); // a blank line holds no item
            continue;
        }
        std::string item;
        const bool last = items.size() + 1 == count;
        if (!atEnd(pos) && text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            if (close == std::string_view::npos && !whole)
                return needMore();
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            item.assign(text.substr(pos + 1, end - pos - 1));
            pos = close == std::string_view::npos ? end : close + 1;
            if (last) {
                items.push_back(std::move(item));
                break;
            }
            while (!atEnd(pos) && !EndsField(text[pos]))
                ++pos;
        } else {
            const std::size_t start = pos;
            while (!atEnd(pos) && !EndsField(text[pos]))
                ++pos;
            std::size_t end = pos;
            while (end > start && IsBlank(text[end - 1]))
                --end;
            item.assign(text.substr(start, end - start));
        }
        if (atEnd(pos) && !whole)
            return needMore();
        afterComma = !atEnd(pos) && text[pos] == ',';
        if (!last)
            pos = SkipDelimiter(text, pos);
        items.push_back(std::move(item));
    }
    return Judge(ItemsVerdict::Read, std::move(items));
}

std::optional<std::vector<std::string>> ReadItems(std::string_view text, std::size_t count)
{
    ItemsRead read = ParseItems(text, count, true);
    if (read.Verdict != ItemsVerdict::Read)
        return std::nullopt;
    return std::move(read.Items);
}

std::optional<std::vector<std::string>> ReadNames(std::string_view text)
{
    return ReadItems(text, TableSize);
}

std::string WriteNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        AppendName(text, name);
    return text;
}

std::string WriteNames(const RankingTable& table)
{
    std::string text;
    for (const auto& level : table.RankName) {
        for (const std::string& name : level)
            AppendName(text, name);
    }
    return text;
}

std::size_t NamesFileSize(const std::vector<std::string>& names)
{
    return WriteNames(names).size();
}

} // namespace zubi
