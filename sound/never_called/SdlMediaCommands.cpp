// SdlMediaCommands.cpp: parsing of the media commands and what each does on the mixer; the game
// does not call them.
#include "sound/never_called/SdlMediaCommands.h"

#include "sound/WaveDecode.h"
#include "sound/never_called/CommandWords.h"
#include "sound/never_called/NativePath.h"
#include "sound/never_called/RegularFile.h"

#include <algorithm>
#include <string_view>

namespace zubi {
namespace {

// As a C buffer of returnLength characters would receive it, without writing past the string.
void WriteAnswer(std::string& returnText, uint32_t returnLength, std::string_view answer)
{
    const size_t room = std::min<size_t>(returnLength, returnText.size());
    if (room == 0)
        return;
    // With returnLength 5 and a 20-character returnText, room is 5 and "playing" is cut to "play"
    // plus the terminator; the string keeps its 20 characters.
    const size_t n = std::min(answer.size(), room - 1);
    std::copy_n(answer.begin(), n, returnText.begin());
    returnText[n] = '\0';
}

// A standard MIDI file, or one wrapped in RIFF. The MIDI decoders accept other data too and
// then never report the end of the play.
bool IsMidi(const std::vector<uint8_t>& file)
{
    // A file shorter than 12 bytes gives a shorter view. The size test ahead of substr(8, 4)
    // matters then, since a start past the view's end throws.
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), std::min<size_t>(file.size(), 12));
    return bytes.substr(0, 4) == "MThd" ||
           (bytes.size() == 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "RMID");
}

} // namespace

std::chrono::steady_clock::duration LengthOf(const Mix_Chunk* chunk)
{
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels))
        return {};
    // alen counts bytes in the mixer's own format. For 16-bit stereo a frame takes 16 / 8 * 2 = 4
    // bytes, so 176400 bytes are 44100 frames, one second at 44100 Hz.
    const double frames = static_cast<double>(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frames / frequency));
}

namespace {

// Taken by value, so whatever the decoder does to the vector, the alias keeps the bytes that
// Settle loads later.
bool IsWave(std::vector<uint8_t> file)
{
    return DecodeWave(file, AudioFormat{}) != nullptr;
}

// The whole file, when it is a regular file within the size a wave may have.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    SDL_RWops* file = OpenRegularFile(path);
    if (!file)
        return false;
    const Sint64 size = SDL_RWsize(file);
    // SDL_RWsize is negative when the size is unknown, which fails here. An empty file counts as
    // read, and the type check in Open decides about it.
    bool read = size >= 0 && static_cast<uint64_t>(size) <= MaxWaveFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = size == 0 || SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(file);
    return read;
}

} // namespace

SdlMediaCommands::SdlMediaCommands(MixerDevice& mixer) : mixer_(mixer) {}

SdlMediaCommands::~SdlMediaCommands()
{
    std::unique_lock lock(mixer_.Lock());
    mixer_.WaitWhileOpening(lock); // its tasks hold this object
    while (!aliases_.empty())
        Close(aliases_.begin());
}

uint32_t SdlMediaCommands::SendString(const std::string& command, std::string& returnText,
                                      uint32_t returnLength)
{
    std::lock_guard lock(mixer_.Lock());
    // Comes before the lookup, so an alias whose device failed to open is already gone: its name
    // answers MediaNotOpen and is free for a new open.
    DropIfFailed();
    const auto words = SplitCommand(command);
    if (!words)
        return MediaBadArguments;
    const std::string& verb = (*words)[0];
    if (verb == "open")
        return Open(*words);
    if (verb != "play" && verb != "stop" && verb != "close" && verb != "status")
        return MediaUnknownCommand;
    if (words->size() < 2)
        return MediaBadArguments;
    const auto alias = aliases_.find((*words)[1]);
    if (alias == aliases_.end())
        return MediaNotOpen;

    const size_t count = words->size();
    if (verb == "play") {
        if (count == 2 || (count == 4 && (*words)[2] == "from" && (*words)[3] == "0"))
            return Play(alias->second);
        return MediaBadArguments;
    }
    if (verb == "status") {
        if (count != 3 || (*words)[2] != "mode")
            return MediaBadArguments;
        WriteAnswer(returnText, returnLength, Playing(alias->second) ? "playing" : "stopped");
        return MediaOk;
    }
    if (count != 2)
        return MediaBadArguments;
    if (verb == "stop")
        Stop(alias->second);
    else
        Close(alias);
    return MediaOk;
}

uint32_t SdlMediaCommands::Open(const std::vector<std::string>& words)
{
    if (words.size() != 6 || words[2] != "type" || words[4] != "alias")
        return MediaBadArguments;
    const std::string& type = words[3];
    if (type != "waveaudio" && type != "sequencer")
        return MediaBadArguments;
    if (aliases_.count(words[5]))
        return MediaAliasTaken;

    Alias alias;
    alias.wave = type == "waveaudio";
    if (alias.wave) {
        alias.channel = FreeChannel();
        if (alias.channel < 0)
            return MediaNoChannel;
    }
    if (!ReadFile(NativePath(words[1]), alias.file) || !(alias.wave ? IsWave(alias.file) : IsMidi(alias.file)))
        return MediaCannotOpen;
    const std::string& name = words[5];
    // The alias must be in the map, and counted by Use, before Run: on an open device Run calls
    // Settle at once, which looks only at the map and may Close the alias, and Close takes the
    // count back.
    aliases_.emplace(name, std::move(alias));
    mixer_.Use(+1);
    if (!mixer_.Run([this] { Settle(); })) {
        Close(aliases_.find(name));
        return MediaCannotOpen; // no device, a moment ago
    }
    // On an open device the settling ran at once, and closed the alias if the mixer cannot read it.
    return aliases_.count(name) ? MediaOk : MediaCannotOpen;
}

// A pointer alone is not enough: a chunk or music from an earlier open of the device counts as not
// loaded, and Settle then loads it again from alias.file.
bool SdlMediaCommands::Loaded(const Alias& alias) const
{
    return alias.generation == mixer_.Generation() && (alias.chunk || alias.music);
}

void SdlMediaCommands::Settle()
{
    // One reading serves the whole pass, so time spent loading earlier aliases does not make a
    // later play look too old.
    const auto now = std::chrono::steady_clock::now();
    for (auto it = aliases_.begin(); it != aliases_.end();) {
        Alias& alias = it->second;
        if (!Loaded(alias)) {
            Unload(alias);
            // The RWops points into alias.file without copying, and music is read from there while
            // it plays, so the bytes must stay until the music is freed.
            SDL_RWops* memory = SDL_RWFromConstMem(alias.file.data(), static_cast<int>(alias.file.size()));
            if (alias.wave)
                alias.chunk = Mix_LoadWAV_RW(memory, 1);
            else
                alias.music = Mix_LoadMUSType_RW(memory, MUS_MID, 1); // reads it as it plays
            alias.generation = mixer_.Generation();
            if (!alias.chunk && !alias.music) {
                // Stepping on first keeps the loop's iterator valid, because Close erases the
                // entry.
                const auto closed = it++;
                Close(closed);
                continue;
            }
        }
        // A 3 s wave asked for 2 s ago starts now from its beginning; one asked for 4 s ago is
        // dropped. LengthOf measures only chunks, so a sequencer gets a flat second.
        if (alias.playAsked) {
            alias.playAsked = false;
            // A play asked for longer ago than the sound lasts has already ended.
            if (now - alias.askedAt <= (alias.chunk ? LengthOf(alias.chunk) : std::chrono::seconds(1)))
                Play(alias);
        }
        ++it;
    }
}

void SdlMediaCommands::DropIfFailed()
{
    if (mixer_.IsOpen() || mixer_.Opening())
        return;
    for (auto it = aliases_.begin(); it != aliases_.end();) {
        const auto closed = it++;
        if (!Loaded(closed->second))
            Close(closed); // opened while the device was opening, which failed
    }
}

uint32_t SdlMediaCommands::Play(Alias& alias)
{
    if (!alias.wave) {
        // This also clears the flag of alias itself, which is set again below when the device is
        // not ready.
        for (auto& [name, other] : aliases_)
            if (!other.wave)
                other.playAsked = false; // one music stream: the last play takes it
        musicOwner_ = &alias;
    }
    if (!mixer_.IsOpen() || !Loaded(alias)) {
        alias.playAsked = true;
        alias.askedAt = std::chrono::steady_clock::now();
        return MediaOk;
    }
    if (alias.chunk)
        return Mix_PlayChannel(alias.channel, alias.chunk, 0) < 0 ? MediaCannotPlay : MediaOk;
    return Mix_PlayMusic(alias.music, 0) != 0 ? MediaCannotPlay : MediaOk;
}

void SdlMediaCommands::Stop(Alias& alias)
{
    // A remembered play is cancelled even with no device open, or Settle would start it after the
    // stop.
    alias.playAsked = false;
    if (!mixer_.IsOpen() || !Loaded(alias))
        return;
    if (alias.chunk)
        Mix_HaltChannel(alias.channel);
    else if (musicOwner_ == &alias)
        Mix_HaltMusic();
}

void SdlMediaCommands::Unload(Alias& alias)
{
    // Loaded for an earlier open: that device is gone, and with it what played there.
    if (alias.generation == mixer_.Generation() && mixer_.IsOpen()) {
        if (alias.chunk)
            Mix_HaltChannel(alias.channel);
        else if (alias.music && musicOwner_ == &alias)
            Mix_HaltMusic();
    }
    Mix_FreeChunk(alias.chunk);
    Mix_FreeMusic(alias.music);
    // Settle assigns one of the two pointers and then tests both, so an old pointer left here
    // would hide a failed load.
    alias.chunk = nullptr;
    alias.music = nullptr;
}

void SdlMediaCommands::Close(Aliases::iterator alias)
{
    Stop(alias->second);
    Unload(alias->second);
    // musicOwner_ points at the value inside the map entry, so it is cleared before the erase
    // would leave it dangling.
    if (musicOwner_ == &alias->second)
        musicOwner_ = nullptr;
    aliases_.erase(alias);
    mixer_.Use(-1);
}

bool SdlMediaCommands::Playing(const Alias& alias) const
{
    if (alias.playAsked)
        return true;
    if (!mixer_.IsOpen() || !Loaded(alias))
        return false;
    if (alias.chunk)
        return Mix_Playing(alias.channel) != 0;
    return musicOwner_ == &alias && Mix_PlayingMusic() != 0;
}

int SdlMediaCommands::FreeChannel() const
{
    // An alias holds its channel from open to close, playing or not. With 0 and 2 held the answer
    // is 1; SimpleSoundChannel, 7, lies beyond the loop.
    for (int channel = 0; channel < MediaChannels; ++channel) {
        const bool taken = std::any_of(aliases_.begin(), aliases_.end(),
                                       [&](const auto& a) { return a.second.wave && a.second.channel == channel; });
        if (!taken)
            return channel;
    }
    return -1;
}

} // namespace zubi
