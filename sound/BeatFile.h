// WaveCache.h: decoded waves of the simple sound call in the device's format, read again only
// when their file has changed, refused files included.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/RegularFile.h"
#include "sound/StrikeVoice.h"

#include <string>
#include <vector>

namespace zubi {

class WaveCache {
public:
    // A strike sound is a fraction of a second; a file above this is refused unread.
    static constexpr int64_t MaxFileBytes = 4 << 20;
    // Converting a small wave to the device's format may multiply it; the result is bounded too.
    static constexpr size_t MaxSoundBytes = 64 << 20;

    // The wave at path as it is now, in format; empty when the file is missing, is no regular
    // file, is too large or is no wave. Looks at the file on every call (an open without
    // blocking and an fstat), so a replaced or removed file takes effect at once; its content
    // is read only when its identity differs from the one last seen at that path, so a refused
    // file is not read again either.
    VoiceSound Get(const std::string& path, const AudioFormat& format);
    void Clear() { entries_.clear(); }
    // How many times a file's content has been read.
    int ContentReads() const { return contentReads_; }

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        VoiceSound sound; // empty: refused
    };
    VoiceSound Decode(int fd, const AudioFormat& format);

    static constexpr size_t MaxEntries = 4; // the game plays one file; PlayWave may name others
    std::vector<Entry> entries_;            // least recently used first
    AudioFormat format_;
    int contentReads_ = 0;
};

} // namespace zubi
