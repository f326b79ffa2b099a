// BeatFile.h: the strike sound as beat.wav holds it now, looked at without opening it and read
// again only when it has changed.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/FileStamp.h"
#include "sound/WaveDecode.h"

#include <string>

namespace zubi {

// The strike's wave file, relative to the current directory of the process, not to the
// program's own directory.
inline constexpr const char* StrikeFile = "./beat.wav";

// Used on one thread, the sound thread: a file can keep a caller waiting.
class BeatFile {
public:
    explicit BeatFile(std::string path = StrikeFile);

    // The sound in format as the file is now; empty when it is missing, is no regular file, is
    // larger than MaxWaveFileBytes or holds no playable wave. Each call looks at the file with
    // stat(2) only; its content is read when its stamp differs from the one last seen (a
    // replaced or rewritten file) or format has changed, so a refused file is not read again
    // either.
    VoiceSound Current(const AudioFormat& format);
    // How many times the file's content has been read.
    int ContentReads() const { return contentReads_; }

private:
    VoiceSound Read(const AudioFormat& format);

    const std::string path_;
    bool seen_ = false; // stamp_ and sound_ hold what the last look found
    FileStamp stamp_;
    AudioFormat format_;
    VoiceSound sound_; // empty: refused
    int contentReads_ = 0;
};

} // namespace zubi
