// WaveCache.cpp: open without blocking, fstat, bounded read, SDL's wave decoder and converter.
#include "sound/WaveCache.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {
namespace {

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

// At most limit + 1 bytes: one more than allowed tells that the file has grown past it.
bool ReadAtMost(int fd, size_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint8_t block[65536];
    while (bytes.size() <= limit) {
        const size_t want = std::min(sizeof block, limit + 1 - bytes.size());
        const ssize_t n = ::read(fd, block, want);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.insert(bytes.end(), block, block + n);
    }
    return true;
}

} // namespace

VoiceSound WaveCache::Get(const std::string& path, const AudioFormat& format)
{
    if (!(format == format_)) {
        entries_.clear(); // decoded for another device
        format_ = format;
    }
    auto cached = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return entry.path == path; });
    FileStamp stamp;
    // O_NONBLOCK: a FIFO must not hold the press handler in open().
    FileDescriptor file(path.empty() || path.find('\0') != std::string::npos
                            ? -1
                            : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    const bool regular = file.Get() >= 0 && ::fstat(file.Get(), &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
        if (cached != entries_.end())
            entries_.erase(cached);
        return nullptr;
    }
    stamp = StampOf(st);
    if (cached != entries_.end() && cached->stamp == stamp) {
        std::rotate(cached, cached + 1, entries_.end()); // most recently used goes last
        return entries_.back().sound;
    }
    if (cached != entries_.end())
        entries_.erase(cached);
    VoiceSound sound = st.st_size > MaxFileBytes ? nullptr : Decode(file.Get(), format);
    if (entries_.size() == MaxEntries)
        entries_.erase(entries_.begin());
    entries_.push_back({path, stamp, sound});
    return sound;
}

VoiceSound WaveCache::Decode(int fd, const AudioFormat& format)
{
    ++contentReads_;
    std::vector<uint8_t> bytes;
    if (!ReadAtMost(fd, MaxFileBytes, bytes) || bytes.size() > static_cast<size_t>(MaxFileBytes))
        return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory)
        return nullptr;
    SDL_AudioSpec fileFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(memory, 1, &fileFormat, &samples, &length))
        return nullptr;
    VoiceSound sound;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, format.sampleFormat,
                          static_cast<Uint8>(format.channels), format.frequency) >= 0 &&
        length <= MaxSoundBytes / static_cast<size_t>(std::max(cvt.len_mult, 1))) {
        auto converted = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
        std::memcpy(converted->data(), samples, length);
        cvt.buf = converted->data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format.sampleFormat) / 8) *
                                      static_cast<size_t>(format.channels);
            size_t size = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
            size -= size % std::max<size_t>(frameBytes, 1);
            converted->resize(size);
            if (size > 0)
                sound = std::move(converted);
        }
    }
    SDL_FreeWAV(samples);
    return sound;
}

} // namespace zubi
