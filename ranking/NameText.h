// NameText.h: a stored name as text to show.
#pragma once

#include <string>
#include <string_view>

namespace zubi {

// The name as UTF-8: unchanged when it is valid UTF-8, else decoded as Shift-JIS (code
// page 932), each undecodable sequence shown as U+FFFD.
std::string DisplayName(std::string_view bytes);

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

} // namespace zubi
