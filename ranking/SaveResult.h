// SaveResult.h: what a save or a read of the ranking files tells its caller.
#pragma once

#include <string>
#include <utility>

namespace zubi {

// On failure names the file that could not be written and why (strerror text).
struct SaveResult {
    bool Saved = true;
    std::string File;
    std::string Reason;

    static SaveResult Failed(std::string file, std::string reason)
    {
        return {false, std::move(file), std::move(reason)};
    }
};

// A ranking file that exists but could not be read, and why.
struct UnreadFile {
    std::string File;
    std::string Reason;
    friend bool operator==(const UnreadFile&, const UnreadFile&) = default;
};

} // namespace zubi
