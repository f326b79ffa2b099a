// NameFile.h: the names file, one quoted name and CR LF per line, and its item reader.
#pragma once

#include "ranking/RankingTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubi {

inline constexpr const char* NameFileName = "ztname.dat";

// Reads the first `count` items of the text, or nothing when it ends before the last.
// Items are separated by commas and line ends (CR LF, LF or CR). Blanks before an item are
// skipped, and so is a line that holds nothing else. A field that begins with a double
// quote yields the bytes up to the next double quote (line ends included; to the end of
// the text if none follows) and the rest of the field is skipped; any other field yields
// its bytes up to the delimiter without trailing blanks. Items after `count` are not read.
std::optional<std::vector<std::string>> ReadItems(std::string_view text, std::size_t count);

// The 30 names of the table, or nothing when the text holds fewer than 30 items.
std::optional<std::vector<std::string>> ReadNames(std::string_view text);

// "name" CR LF for each of the 30 names in level-major order, without any escaping.
std::string WriteNames(const RankingTable& table);

} // namespace zubi
