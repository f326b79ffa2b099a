// NamesFileFuzz.cpp: libFuzzer on the names file's reader: any bytes are read without a fault, a
// first part of them that already gives the items gives the whole text's, and whatever is read
// writes back to a file of the size promised that reads the same.
#include "ranking/store/NameFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace zubi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ItemsRead whole = ParseItems(text, TableSize, true);
    // Nothing after the last item is looked at, so a part that reads them reads the same ones.
    const ItemsRead part = ParseItems(text.substr(0, size / 2), TableSize, false);
    if (part.Verdict == ItemsVerdict::Read && (whole.Verdict != ItemsVerdict::Read || part.Items != whole.Items))
        std::abort();

    if (const auto names = ReadNames(text)) {
        if (names->size() != static_cast<size_t>(TableSize))
            std::abort();
        const std::string written = WriteNames(*names);
        if (written.size() != NamesFileSize(*names) || ReadNames(written) != names)
            std::abort();
    }
    return 0;
}
