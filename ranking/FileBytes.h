// FileBytes.h: reading a small file whole, and replacing files so that a crash leaves
// each either old or new.
#pragma once

#include "ranking/SaveResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zubi {

// The bytes of a file, at most `limit` of them, or the errno that stopped the read
// (ENOENT for a missing file).
struct ReadOutcome {
    int Error = 0;
    std::string Bytes;
};
ReadOutcome ReadFileBytes(const std::filesystem::path& file, std::size_t limit = SIZE_MAX);

struct FileContent {
    const char* Name; // within the directory
    std::string Bytes;
};

// Writes each file to a temporary file beside it and syncs it; only when every one is
// written are they renamed over the old files in the given order and the directory synced.
// A failure before the renames removes the temporaries and leaves every old file as it was.
// An existing file's permission bits carry over to its replacement.
SaveResult ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files);

} // namespace zubi
