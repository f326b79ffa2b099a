// WaveCache.cpp: one decoded chunk per path, checked against the file's stamp on every call.
#include "sound/WaveCache.h"

#include <algorithm>

namespace zubi {

WaveCache::~WaveCache()
{
    Clear();
}

void WaveCache::Clear()
{
    for (Entry& entry : entries_)
        Mix_FreeChunk(entry.chunk);
    entries_.clear();
}

Mix_Chunk* WaveCache::Get(const std::string& path)
{
    auto cached = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return entry.path == path; });
    FileStamp stamp;
    SDL_RWops* file = OpenRegularFile(path, stamp);
    if (cached != entries_.end() && file && cached->stamp == stamp) {
        SDL_RWclose(file);
        std::rotate(cached, cached + 1, entries_.end()); // most recently used goes last
        return entries_.back().chunk;
    }
    if (cached != entries_.end()) {
        Mix_FreeChunk(cached->chunk);
        entries_.erase(cached);
    }
    if (!file)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1); // decodes and converts to the device format
    if (!chunk)
        return nullptr;
    if (entries_.size() == MaxEntries) {
        Mix_FreeChunk(entries_.front().chunk);
        entries_.erase(entries_.begin());
    }
    entries_.push_back({path, stamp, chunk});
    return chunk;
}

} // namespace zubi
