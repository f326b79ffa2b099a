// NameText.cpp: UTF-8 validation and the code page 932 fallback through iconv.
#include "ranking/NameText.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace zubi {
namespace {

// U+FFFD already encoded as UTF-8, so it can be appended to the output as it is.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Without a converter every byte outside ASCII becomes U+FFFD.
std::string AsciiOnly(std::string_view bytes)
{
    std::string text;
    for (char c : bytes) {
        // The cast matters where char is signed: byte 0x82 would be -126 there and pass as ASCII.
        if (static_cast<unsigned char>(c) < 0x80)
            text += c;
        else
            text += Replacement;
    }
    return text;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    // The lead byte sets how many bytes follow, its own payload bits and the smallest code that
    // length may carry.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        int extra;
        uint32_t code;
        uint32_t least;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Keeps bytes[i + k] in range: a three-byte form with two bytes left is rejected (2 <= 2).
        if (bytes.size() - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // E3 81 82 builds 0x3, 0xC1, then 0x3042.
            code = code << 6 | (next & 0x3F);
        }
        // E0 80 80 gives 0, below 0x800, so it is overlong; F4 90 80 80 gives 0x110000, past the
        // limit.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string DisplayName(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return AsciiOnly(bytes);

    std::string text;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        // errno is read before append, which could change it.
        const int error = done == static_cast<std::size_t>(-1) ? errno : 0;
        // Whatever was converted before the stop goes in first, so a mark lands after it. On E2BIG
        // the loop resumes from the advanced in with an emptied buffer.
        text.append(buffer, static_cast<std::size_t>(out - buffer));
        if (error == EILSEQ) {
            text += Replacement;
            // Skipping a single byte guarantees progress and lets the next byte start a character
            // of its own.
            ++in, --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (error == EINVAL) {
            text += Replacement; // a sequence cut off by the end of the name
            break;
        } else if (error != 0 && error != E2BIG) {
            text += Replacement;
            break;
        }
    }
    iconv_close(cd);
    return text;
}

} // namespace zubi
