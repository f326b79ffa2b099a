// MixerSimpleSound.cpp: each call stops the channel, reads and checks the file, and starts it
// on the open device, or leaves it for the device's helper to start.
#include "sound/never_called/MixerSimpleSound.h"

#include "sound/WaveDecode.h"
#include "sound/never_called/NativePath.h"
#include "sound/never_called/RegularFile.h"
#include "sound/never_called/SdlMediaCommands.h"

#include <thread>

namespace zubi {
namespace {

constexpr std::chrono::milliseconds PollEvery{2};

bool ReadWave(const std::string& path, std::vector<uint8_t>& bytes)
{
    SDL_RWops* file = OpenRegularFile(path);
    if (!file)
        return false;
    const Sint64 size = SDL_RWsize(file);
    bool read = size > 0 && static_cast<uint64_t>(size) <= MaxWaveFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(file);
    std::vector<uint8_t> checked = bytes;
    return read && DecodeWave(checked, AudioFormat{}) != nullptr;
}

} // namespace

MixerSimpleSound::MixerSimpleSound(MixerDevice& mixer) : mixer_(mixer) {}

MixerSimpleSound::~MixerSimpleSound()
{
    std::unique_lock lock(mixer_.Lock());
    mixer_.WaitWhileOpening(lock); // a waiting task holds this object
    if (chunk_ && generation_ == mixer_.Generation() && mixer_.IsOpen())
        Mix_HaltChannel(SimpleSoundChannel);
    Mix_FreeChunk(chunk_);
}

bool MixerSimpleSound::OwnChannelPlays() const
{
    return chunk_ && generation_ == mixer_.Generation() && mixer_.IsOpen() && Mix_Playing(SimpleSoundChannel);
}

int32_t MixerSimpleSound::PlaySound(const std::string& name, uint32_t flags)
{
    std::unique_lock lock(mixer_.Lock());
    if (OwnChannelPlays())
        Mix_HaltChannel(SimpleSoundChannel);
    wanted_ = false;
    std::vector<uint8_t> file;
    if (!ReadWave(NativePath(name), file))
        return 0;
    const bool async = (flags & SND_ASYNC) != 0;
    file_ = std::move(file);
    wanted_ = true;
    loop_ = async && (flags & SND_LOOP);
    askedAt_ = std::chrono::steady_clock::now();
    const uint64_t mine = ++plays_;
    if (!mixer_.Run([this] { Start(); })) {
        wanted_ = false;
        return 0;
    }
    if (async)
        return 1;
    for (;;) {
        mixer_.WaitWhileOpening(lock);
        if (started_ != mine)
            return plays_ == mine ? 0 : 1; // never started (no device), or replaced by another call
        if (!OwnChannelPlays())
            return 1;
        lock.unlock();
        std::this_thread::sleep_for(PollEvery);
        lock.lock();
    }
}

void MixerSimpleSound::Start()
{
    if (!wanted_)
        return;
    wanted_ = false;
    if (chunk_) {
        if (generation_ == mixer_.Generation())
            Mix_HaltChannel(SimpleSoundChannel);
        Mix_FreeChunk(chunk_);
    }
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())), 1);
    generation_ = mixer_.Generation();
    file_.clear();
    // A play asked for longer ago than its sound lasts would already have ended.
    if (!chunk_ || (!loop_ && std::chrono::steady_clock::now() - askedAt_ > LengthOf(chunk_)))
        return;
    if (Mix_PlayChannel(SimpleSoundChannel, chunk_, loop_ ? -1 : 0) >= 0)
        started_ = plays_;
}

} // namespace zubi
