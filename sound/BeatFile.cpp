// BeatFile.cpp: stat, then, for a changed file only, an open that cannot block, a check that it
// is the file just looked at, a bounded read and the decoder.
#include "sound/BeatFile.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {
namespace {

bool SameFormat(const AudioFormat& a, const AudioFormat& b)
{
    return a.frequency == b.frequency && a.sampleFormat == b.sampleFormat && a.channels == b.channels;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// All of the file up to limit bytes; false when it holds more, or a read fails.
bool ReadAll(int fd, size_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint8_t block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (bytes.size() + static_cast<size_t>(n) > limit)
            return false; // it grew past the limit since it was looked at
        bytes.insert(bytes.end(), block, block + n);
    }
}

} // namespace

BeatFile::BeatFile(std::string path) : path_(std::move(path)) {}

VoiceSound BeatFile::Current(const AudioFormat& format)
{
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        seen_ = false;
        sound_ = nullptr;
        return nullptr;
    }
    const FileStamp stamp = StampOf(st);
    if (seen_ && stamp == stamp_ && SameFormat(format, format_))
        return sound_;
    seen_ = true;
    stamp_ = stamp;
    format_ = format;
    sound_ = static_cast<uint64_t>(st.st_size) > MaxWaveFileBytes ? nullptr : Read(format);
    return sound_;
}

VoiceSound BeatFile::Read(const AudioFormat& format)
{
    ++contentReads_;
    // O_NONBLOCK: a file swapped for a FIFO since the stat must not hold the thread in open().
    FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !(StampOf(st) == stamp_))
        return nullptr; // changed under us: the next look sees the new stamp and reads again
    std::vector<uint8_t> bytes;
    if (!ReadAll(file.Get(), MaxWaveFileBytes, bytes))
        return nullptr;
    return DecodeWave(bytes, format);
}

} // namespace zubi
