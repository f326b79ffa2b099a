// PosixFile.cpp: the ranking's file calls on POSIX, with the hook in front of each.
#include "ranking/store/PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zubi {
namespace {

// Wraps the POSIX file calls so that a failure comes back as the return value: an errno or one of
// the negative codes, with 0 for success. Many go through Retrying, which asks the process-wide
// hook once and then repeats the call while a signal interrupts it. Open files travel out in a
// Descriptor, which closes them when it goes. OpenRegularAt builds on OpenAt, and
// RenameNoReplaceAt falls back on StatAt and RenameAt.
FileCallHook hook = nullptr;

int Hooked(const char* call) { return hook ? hook(call) : 0; }

// Runs `call` until it is not interrupted; 0 or its errno.
template <typename Call>
int Retrying(const char* name, Call call)
{
    // Asked once per operation, not once per retry; an injected EINTR is returned as it is.
    if (const int injected = Hooked(name))
        return injected;
    // The call must give a negative value and set errno on failure. Callers' lambdas that need the
    // result store it in a captured variable, since only the error is returned.
    while (call() < 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

std::string ReasonText(int error)
{
    switch (error) {
    case NotRegularFile: return "not a regular file";
    case TooLarge: return "too large";
    case AnotherCopySaving: return "another copy of the game is saving the ranking";
    default: return std::strerror(error);
    }
}

void SetFileCallHook(FileCallHook h) { hook = h; }

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    // Without this test a self-move would close the very descriptor it has to keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        // The source gives up the number, or its destructor would close the file owned here.
        other.fd_ = -1;
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int Descriptor::Close()
{
    const int fd = fd_;
    // Cleared first, so the destructor cannot close the number again after it has been given to
    // another file.
    fd_ = -1;
    if (const int injected = Hooked("close")) {
        ::close(fd);
        return injected;
    }
    // Not run through Retrying: a second close after EINTR could hit a file that another thread
    // has just opened.
    if (::close(fd) == 0 || errno == EINTR)
        return 0;
    return errno;
}

int OpenDirectory(const char* path, Descriptor& out)
{
    int fd = -1;
    const int error = Retrying("open", [&] { return fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    // A failed open leaves `out` empty; in both cases the descriptor it held before is closed,
    // after the open.
    out = Descriptor(error ? -1 : fd);
    return error;
}

int OpenAt(int dir, const char* name, int flags, mode_t mode, Descriptor& out)
{
    int fd = -1;
    const int error = Retrying("openat", [&] { return fd = ::openat(dir, name, flags | O_CLOEXEC, mode); });
    out = Descriptor(error ? -1 : fd);
    return error;
}

int OpenRegularAt(int dir, const char* name, int flags, mode_t mode, Descriptor& out)
{
    // A local owner: each early return closes the file and leaves `out` untouched.
    Descriptor fd;
    // Without O_NONBLOCK, opening a FIFO for reading would wait until a writer came.
    int error = OpenAt(dir, name, flags | O_NONBLOCK, mode, fd);
    // A FIFO that nobody reads refuses a non-blocking writer with ENXIO.
    if (error == ENXIO)
        return NotRegularFile;
    if (error)
        return error;
    // The open file is examined, not its name, so an entry replaced in the meantime cannot change
    // the answer.
    struct stat info {};
    if ((error = Retrying("fstat", [&] { return ::fstat(fd.Get(), &info); })))
        return error;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return NotRegularFile;
    // Only a FIFO or a device needed it; a regular file is read and written as usual.
    const int status = ::fcntl(fd.Get(), F_GETFL);
    if (status < 0)
        return errno;
    // F_SETFL replaces the status flags together, so the others, such as O_APPEND, are passed
    // back.
    if ((error = Retrying("fcntl", [&] { return ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK); })))
        return error;
    out = std::move(fd);
    return 0;
}

int ReadUpTo(int fd, std::size_t limit, std::string& bytes, bool& ended)
{
    ended = false;
    char buffer[4096];
    // The limit counts what `bytes` already holds, so a caller can go on with a larger one: with
    // 16384 bytes held and a limit of 32768, up to 16384 more are read. Reaching the limit leaves
    // `ended` false even at the file's last byte.
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        ssize_t got = 0;
        if (const int error = Retrying("read", [&] { return got = ::read(fd, buffer, want); }))
            return error;
        if (got == 0) {
            ended = true;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

int WriteAllAt(int fd, std::string_view bytes, off_t offset)
{
    // One pwrite may take only part: if 40 of 100 bytes go out at offset 0, the next pass writes
    // 60 at offset 40.
    while (!bytes.empty()) {
        ssize_t written = 0;
        const auto write = [&] { return written = ::pwrite(fd, bytes.data(), bytes.size(), offset); };
        if (const int error = Retrying("pwrite", write))
            return error;
        // No progress and no errno: trying again could loop for ever.
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

int Truncate(int fd, off_t length)
{
    return Retrying("ftruncate", [&] { return ::ftruncate(fd, length); });
}

int LengthOf(int fd, off_t& length)
{
    struct stat info {};
    if (const int error = Retrying("fstat", [&] { return ::fstat(fd, &info); }))
        return error;
    length = info.st_size;
    return 0;
}

int Reserve(int fd, off_t length)
{
    // posix_fallocate refuses a length of zero with EINVAL; here nothing to reserve is a success.
    if (length <= 0)
        return 0;
    if (const int injected = Hooked("fallocate"))
        return injected;
    int error = 0;
    // The error is the return value, not errno, so Retrying cannot serve here.
    while ((error = ::posix_fallocate(fd, 0, length)) == EINTR) {
    }
    return error;
}

int Sync(int fd)
{
    return Retrying("fsync", [&] { return ::fsync(fd); });
}

int SyncDirectory(int dir)
{
    // Named apart from a file's sync, so that a test can tell which was made.
    const int error = Retrying("fsync(dir)", [&] { return ::fsync(dir); });
    return error == EINVAL ? 0 : error;
}

int RenameAt(int dir, const char* from, const char* to)
{
    return Retrying("renameat", [&] { return ::renameat(dir, from, dir, to); });
}

int RenameNoReplaceAt(int dir, const char* from, const char* to)
{
    const int error = Retrying("renameat2", [&] { return ::renameat2(dir, from, dir, to, RENAME_NOREPLACE); });
    if (error != EINVAL)
        return error;
    // A file system that cannot rename without replacing: look first.
    struct stat info {};
    // Not following links makes a dangling symlink count as an existing entry.
    if (StatAt(dir, to, info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return RenameAt(dir, from, to);
}

bool MayRemoveAt(int dir, const char* name)
{
    // AT_EACCESS asks for the effective user, whose rights decide the removal itself.
    if (Hooked("faccessat") || ::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    struct stat folder {}, entry {};
    if (::fstat(dir, &folder) != 0 || ::fstatat(dir, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // In a sticky folder only the entry's owner, the folder's owner or root may remove it.
    const uid_t me = ::geteuid();
    return !(folder.st_mode & S_ISVTX) || me == 0 || me == entry.st_uid || me == folder.st_uid;
}

int UnlinkAt(int dir, const char* name)
{
    return Retrying("unlinkat", [&] { return ::unlinkat(dir, name, 0); });
}

int StatAt(int dir, const char* name, struct stat& info, int flags)
{
    return Retrying("fstatat", [&] { return ::fstatat(dir, name, &info, flags); });
}

int ListDirectory(int dir, std::vector<std::string>& names)
{
    int copy = -1;
    // closedir will close the descriptor that the stream takes over, so the stream gets a copy and
    // the caller's `dir` stays open.
    if (const int error = Retrying("dup", [&] { return copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0); }))
        return error;
    DIR* stream = ::fdopendir(copy);
    if (!stream) {
        // Saved before close, which may change errno.
        const int error = errno;
        ::close(copy);
        return error;
    }
    // The copy shares the directory's offset: start from its first entry.
    ::rewinddir(stream);
    int error = 0;
    for (;;) {
        if ((error = Hooked("readdir")))
            break;
        // readdir gives null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(stream);
    return error;
}

int LockWithin(int fd, LockKind kind, const LockDeadline& deadline)
{
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (;;) {
        const int error = Retrying("flock", [&] { return ::flock(fd, operation); });
        // The lock is tried at least once, whatever the deadline; a refusal other than EWOULDBLOCK
        // is returned without waiting.
        if (error != EWOULDBLOCK || !deadline.PauseBeforeNextTry())
            return error;
    }
}

} // namespace zubi
