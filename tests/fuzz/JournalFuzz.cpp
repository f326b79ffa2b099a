// JournalFuzz.cpp: libFuzzer on the journal's reader: any bytes decode without a fault, and only
// a whole journal decodes, exactly the bytes its pair encodes to.
#include "ranking/store/RankJournal.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace zubi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto pair = DecodeJournal(bytes)) {
        // A journal cut short, changed or padded is refused: what decodes is one whole journal.
        if (EncodeJournal(*pair) != bytes)
            std::abort();
    }
    return 0;
}
