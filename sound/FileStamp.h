// FileStamp.h: what tells one version of a file from the next, read without opening it.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace zubi {

// A replacement (new inode) or a rewrite in place (new change time) differs even when size and
// modification time were kept.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSec = 0;
    int64_t modifiedNsec = 0;
    int64_t changedSec = 0;
    int64_t changedNsec = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const struct stat& st);

} // namespace zubi
