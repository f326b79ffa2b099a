// PosixFile.h: the few POSIX file calls the ranking makes, each retried on EINTR and each
// passing a hook first, so that a test can kill or fail the process at any one of them.
#pragma once

#include "ranking/store/LockDeadline.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace zubi {

// Problems of our own, beside errno values; ReasonText names them.
inline constexpr int NotRegularFile = -1;
inline constexpr int TooLarge = -3;
inline constexpr int AnotherCopySaving = -4; // another copy of the game holds the lock

// strerror text for errno values, our own words for the codes above.
std::string ReasonText(int error);

// What a folder says to a file it will not take, or to a removal or a rename over an entry
// the player may not touch (a sticky folder, another user's file): neither is a failing disk.
inline bool NotAllowed(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Called with the call's name before every file-system call below. 0 lets the call go
// ahead; an errno makes it fail with that errno without being made. Null: no hook.
using FileCallHook = int (*)(const char* call);
void SetFileCallHook(FileCallHook hook);

// Owns one descriptor; Close reports what close(2) said.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // 0 or an errno. Linux releases the descriptor even when close fails with EINTR.
    int Close();

private:
    int fd_ = -1;
};

// Each returns 0 or an errno (or one of our codes).
int OpenDirectory(const char* path, Descriptor& out);
int OpenAt(int dir, const char* name, int flags, mode_t mode, Descriptor& out);
// Opens without blocking on a FIFO or a device and keeps the descriptor only for a
// regular file: a directory gives EISDIR, anything else NotRegularFile.
int OpenRegularAt(int dir, const char* name, int flags, mode_t mode, Descriptor& out);
// Reads until `limit` bytes are in `bytes` or the file ends; `ended` tells which.
int ReadUpTo(int fd, std::size_t limit, std::string& bytes, bool& ended);
int WriteAllAt(int fd, std::string_view bytes, off_t offset);
int Truncate(int fd, off_t length);
// Makes sure the file's first `length` bytes have their room on the disk, growing a shorter
// file to `length` (with NULs) as the disk and the file-size limit allow: ENOSPC, EDQUOT or
// EFBIG now, before any byte is written, rather than part-way through a write.
int Reserve(int fd, off_t length);
int Sync(int fd);
// The open file's length.
int LengthOf(int fd, off_t& length);
// A directory sync that the file system cannot do (EINVAL) counts as done.
int SyncDirectory(int dir);
int RenameAt(int dir, const char* from, const char* to);
// Never over an existing entry: EEXIST when `to` is there.
int RenameNoReplaceAt(int dir, const char* from, const char* to);
// Whether this process may remove the folder's entry `name`: write and search permission on
// the folder, and in a sticky folder ownership of the entry or the folder.
bool MayRemoveAt(int dir, const char* name);
int UnlinkAt(int dir, const char* name);
int StatAt(int dir, const char* name, struct stat& info, int flags);
// The names in a directory, without "." and "..".
int ListDirectory(int dir, std::vector<std::string>& names);
enum class LockKind { Shared, Exclusive };
// An advisory lock (flock) on the open file or folder, tried at once and again every few
// milliseconds until it is taken or the deadline has passed: 0, EWOULDBLOCK while another
// holds it, or the errno of a file system without such locks. Closing the descriptor
// releases it.
int LockWithin(int fd, LockKind kind, const LockDeadline& deadline);

} // namespace zubi
