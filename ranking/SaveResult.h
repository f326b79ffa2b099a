// SaveResult.h: what a save or a read of the ranking files tells its caller.
#pragma once

#include <string>
#include <utility>

namespace zubi {

// On failure names the file that could not be written and why: Error is the errno or one of
// the codes of PosixFile.h, Reason its text (the system's, or ours for our codes).
struct SaveResult {
    bool Saved = true;
    std::string File;
    std::string Reason;
    int Error = 0;

    static SaveResult Failed(std::string file, int error);
};

// A ranking file that exists but could not be read, and why (as in SaveResult).
struct UnreadFile {
    std::string File;
    std::string Reason;
    int Error = 0;
    friend bool operator==(const UnreadFile&, const UnreadFile&) = default;
};

} // namespace zubi
