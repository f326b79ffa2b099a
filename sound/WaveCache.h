// WaveCache.h: decoded waves of the simple sound call, decoded again when their file changes.
#pragma once

#include "sound/RegularFile.h"

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace zubi {

class WaveCache {
public:
    WaveCache() = default;
    ~WaveCache();
    WaveCache(const WaveCache&) = delete;
    WaveCache& operator=(const WaveCache&) = delete;

    // The decoded wave of the file at path as it is now; nullptr, and the cached copy dropped,
    // when the file is missing or cannot be decoded. Looks at the file on every call, so a
    // replaced or removed file takes effect at once. The chunk stays valid until the next Get
    // or Clear; freeing it halts a channel still playing it.
    Mix_Chunk* Get(const std::string& path);
    void Clear();

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        Mix_Chunk* chunk = nullptr;
    };
    static constexpr size_t MaxEntries = 4; // the game plays one file; PlayWave may name others
    std::vector<Entry> entries_;            // least recently used first
};

} // namespace zubi
