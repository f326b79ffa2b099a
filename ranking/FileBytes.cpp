// FileBytes.cpp: POSIX file reading and the write-sync-rename replacement.
#include "ranking/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zubi {
namespace {

// Owns one descriptor; Close reports what close(2) said.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // 0 or an errno. Linux releases the descriptor even when close fails with EINTR.
    int Close()
    {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the number again, which may
        // by then belong to another open file.
        fd_ = -1;
        if (::close(fd) == 0 || errno == EINTR)
            return 0;
        return errno;
    }

private:
    int fd_;
};

// Starts over when a signal interrupts the open; after any other failure errno still holds the
// reason for the caller.
int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenAtRetrying(int dir, const char* name, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::openat(dir, name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 or an errno; short writes continue where they stopped.
int WriteAll(int fd, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write of nothing sets no errno and would keep the loop turning, so it is reported as
        // an I/O error.
        if (written == 0)
            return EIO;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SyncRetrying(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

std::string Reason(int error) { return std::strerror(error); }

// Creates the temporary file for `name`, writes and syncs it; returns 0 or an errno.
int WriteTemporary(int dir, const std::string& temporary, const FileContent& file)
{
    // O_EXCL insists on a new file: an existing name gives EEXIST instead of being written into.
    int fd = OpenAtRetrying(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left by an earlier process of the same id that was killed mid-save.
        ::unlinkat(dir, temporary.c_str(), 0);
        // Tried once more only; a second EEXIST goes back to the caller as the error.
        fd = OpenAtRetrying(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    }
    if (fd < 0)
        return errno;
    Descriptor out(fd);
    struct stat old {};
    // With no old file fstatat fails, the mode change is skipped and the new file keeps 0666 less
    // the umask. fchmod is needed because the umask would also trim a mode given to openat.
    if (::fstatat(dir, file.Name, &old, 0) == 0 && ::fchmod(out.Get(), old.st_mode & 07777) != 0)
        return errno;
    if (const int error = WriteAll(out.Get(), file.Bytes))
        return error;
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (const int error = SyncRetrying(out.Get()))
        return error;
    // Closed explicitly because close can report a late write error, which the destructor would
    // discard.
    return out.Close();
}

} // namespace

ReadOutcome ReadFileBytes(const std::filesystem::path& file, std::size_t limit)
{
    ReadOutcome outcome;
    Descriptor in(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid()) {
        outcome.Error = errno;
        return outcome;
    }
    char buffer[4096];
    // A longer file is cut at the limit without an error. A limit of 5000 asks for 4096 bytes
    // first and, if all arrive, then for 904.
    while (outcome.Bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - outcome.Bytes.size());
        const ssize_t got = ::read(in.Get(), buffer, want);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            outcome.Error = errno;
            // Drops what was read so far, so a failed read does not hand back part of a file.
            outcome.Bytes.clear();
            return outcome;
        }
        if (got == 0)
            break;
        outcome.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return outcome;
}

SaveResult ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files)
{
    // The temporaries, renames and final sync all work through this one descriptor, so they stay
    // in the same directory even if its path changes meanwhile.
    Descriptor dir(OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid())
        return SaveResult::Failed(directory.string(), Reason(errno));

    std::vector<std::string> temporaries;
    auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i)
            ::unlinkat(dir.Get(), temporaries[i].c_str(), 0);
    };
    // The process id keeps two running copies of the game off each other's temporaries.
    const std::string suffix = "." + std::to_string(::getpid()) + ".tmp";
    for (const FileContent& file : files) {
        // Listed before it is written, so that the clean-up also removes a half-written temporary.
        temporaries.push_back(std::string(file.Name) + suffix);
        if (const int error = WriteTemporary(dir.Get(), temporaries.back(), file)) {
            removeTemporaries(0);
            return SaveResult::Failed((directory / file.Name).string(), Reason(error));
        }
    }
    // Reached only when every temporary is complete and synced, so a full disk shows up before any
    // old file is touched.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::renameat(dir.Get(), temporaries[i].c_str(), dir.Get(), files[i].Name) != 0) {
            // Saved first, because the unlink calls in the clean-up may overwrite errno.
            const int error = errno;
            // Files before i are already replaced and stay so. With three files and a failure at i
            // = 1, file 0 is new, files 1 and 2 are still old and their temporaries are removed.
            removeTemporaries(i);
            return SaveResult::Failed((directory / files[i].Name).string(), Reason(error));
        }
    }
    // Makes the renames themselves durable; some file systems cannot sync a directory.
    if (const int error = SyncRetrying(dir.Get()); error != 0 && error != EINVAL)
        return SaveResult::Failed(directory.string(), Reason(error));
    return {};
}

} // namespace zubi
