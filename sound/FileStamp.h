// RegularFile.h: opens a sound file for the audio library, and tells whether it has changed.
#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace zubi {

// What identifies one version of a file: a replacement (new inode) or a rewrite in place
// (new change time) differs even when size and modification time were kept.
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

// Opens path for reading when it names a regular file, and fills stamp from the opened file.
// nullptr for a missing or unreadable file, anything but a regular file (a FIFO would block)
// and a name with a zero character (the audio library would see a shorter name).
SDL_RWops* OpenRegularFile(const std::string& path, FileStamp& stamp);

} // namespace zubi
