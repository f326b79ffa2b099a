// NameFile.h: the names file, one quoted name and CR LF per line, and its item reader.
#pragma once

#include "ranking/RankingTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubi {

inline constexpr const char* NameFileName = "ztname.dat";

// A names file whose 30th item does not end within this many bytes is refused.
inline constexpr std::size_t MaxNameFileRead = 256 * 1024;

enum class ItemsVerdict {
    Read,        // Items holds the first `count` items
    TooFew,      // the text ends before the last item
    NeedMore,    // only with a part of the text: the items are not known from it yet
};

struct ItemsRead {
    ItemsVerdict Verdict = ItemsVerdict::TooFew;
    std::vector<std::string> Items;
};

// Reads the first `count` items of the text; `whole` says whether the text is all of the
// file or only its first bytes. A leading UTF-8 byte-order mark is skipped. Items are
// separated by commas and line ends (CR LF, LF or CR). Blanks before an item are skipped,
// and so is a line that holds nothing else. A field that begins with a double quote yields
// the bytes up to the next double quote (line ends included; to the end of the text if
// none follows) and the rest of the field is skipped; any other field yields its bytes up
// to the delimiter without trailing blanks. Nothing after the last item is looked at.
ItemsRead ParseItems(std::string_view text, std::size_t count, bool whole);

// The items of a whole text, or nothing when it is refused or ends before the last.
std::optional<std::vector<std::string>> ReadItems(std::string_view text, std::size_t count);

// The 30 names of the table from a whole text, as ReadItems.
std::optional<std::vector<std::string>> ReadNames(std::string_view text);

// One line per name, CR LF each, in level-major order, so that whatever the reader gave
// reads back the same: the name between double quotes, or bare when it holds a double quote.
// A bare first name that starts with a byte-order mark gets one more mark in front, which
// the reader skips.
std::string WriteNames(const RankingTable& table);
std::string WriteNames(const std::vector<std::string>& names);

// The size of the names file WriteNames makes of these names.
std::size_t NamesFileSize(const std::vector<std::string>& names);

} // namespace zubi
