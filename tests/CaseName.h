// CaseName.h: readable, stable names for parameterised test cases, made from what each case holds.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace zubi::test {

// "an empty names file" -> "AnEmptyNamesFile": each word capitalised, everything but ASCII
// letters and digits dropped, so that GoogleTest takes the name and it reads as the case.
inline std::string CaseName(std::string_view words)
{
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (kept)
            name += wordStart && byte >= 'a' ? static_cast<char>(byte - 'a' + 'A') : c;
        wordStart = !kept;
    }
    return name;
}

// A text as it is spelled, for cases that differ in case or blanks alone: letters and digits
// kept as written, every other byte "_", and "Empty" for no text ("Stopped", "_stopped").
inline std::string Spelled(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        name += kept ? c : '_';
    }
    return name;
}

// A number as part of a name, in its shortest exact form: 19.5 -> "19p5", -5 -> "Minus5",
// 1e30 -> "1e30", and infinity and NaN by name.
template <class Number>
std::string NumberName(Number value)
{
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isnan(value))
            return "NaN";
        if (std::isinf(value))
            return value < 0 ? "MinusInfinity" : "Infinity";
    }
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string name;
    for (const char* c = text; c != end; ++c) {
        if (*c == '-')
            name += "Minus";
        else if (*c == '.')
            name += 'p';
        else if (*c != '+')
            name += *c;
    }
    return name;
}

// A name of words and numbers, appended in turn: Named("Level", 1, "Score", -5) gives
// "Level1ScoreMinus5". Appended, not joined by +, on which GCC 12 at -O3 gives a false
// -Wrestrict warning from inside std::string.
template <class... Parts>
std::string Named(const Parts&... parts)
{
    std::string name;
    const auto add = [&name](const auto& part) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(part)>>)
            name += NumberName(part);
        else
            name += part;
    };
    (add(parts), ...);
    return name;
}

// The name generator that names each case by the words of one of its members:
// INSTANTIATE_TEST_SUITE_P(Files, BeatFiles, ::testing::Values(...), NamedBy(&BeatCase::what)).
template <class Case, class Words>
auto NamedBy(Words Case::*member)
{
    return [member](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param.*member); };
}

} // namespace zubi::test
