// SdlMediaCommands.cpp: parsing of the media commands and what each does on the mixer; the game does not call them.
#include "sound/SdlMediaCommands.h"

#include "sound/CommandWords.h"
#include "sound/MixerSession.h"
#include "sound/NativePath.h"
#include "sound/RegularFile.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace zubi {
namespace {

// As a C buffer of returnLength characters would receive it, without writing past the string.
void WriteAnswer(std::string& returnText, uint32_t returnLength, std::string_view answer)
{
    const size_t room = std::min<size_t>(returnLength, returnText.size());
    if (room == 0)
        return;
    const size_t n = std::min(answer.size(), room - 1);
    std::copy_n(answer.begin(), n, returnText.begin());
    returnText[n] = '\0';
}

// A standard MIDI file, or one wrapped in RIFF. The MIDI decoders accept other data too and
// then never report the end of the play.
bool IsMidi(SDL_RWops* file)
{
    char head[12] = {};
    const size_t got = SDL_RWread(file, head, 1, sizeof head);
    // The loader gets this same stream next and must find it at the header again.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    const std::string_view bytes(head, got);
    return bytes.substr(0, 4) == "MThd" ||
           (got == 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "RMID");
}

} // namespace

SdlMediaCommands::SdlMediaCommands(const AudioFormat& wanted) : wanted_(wanted) {}

// Closing the last alias starts the closer thread, which would linger. WaitForClose cuts that
// short and joins it, since destroying a joinable std::thread terminates the process.
SdlMediaCommands::~SdlMediaCommands()
{
    while (!devices_.empty())
        Close(devices_.begin());
    WaitForClose();
}

// Keep only saves a device that is still lingering. If its second had run out, the join returns
// with mixer_ empty and a fresh session is opened below.
bool SdlMediaCommands::OpenMixer()
{
    if (closer_.joinable())
        JoinCloser(CloseOrder::Keep); // a new session never races the close of the last one
    if (mixer_)
        return true;
    auto mixer = std::make_unique<MixerSession>(wanted_);
    if (!mixer->IsOpen())
        return false; // closed again at once: nothing was opened
    mixer_ = std::move(mixer);
    return true;
}

void SdlMediaCommands::CloseMixer()
{
    if (!mixer_ || !devices_.empty() || closer_.joinable())
        return;
    // No closer thread runs at this point, so order_ can be set without the lock.
    order_ = CloseOrder::Linger;
    closer_ = std::thread([this] {
        std::unique_lock lock(closing_);
        // The predicate ignores spurious wake-ups. After a timeout order_ is still Linger, so the
        // test below closes the mixer for Linger and Now alike.
        reopened_.wait_for(lock, std::chrono::seconds(1), [this] { return order_ != CloseOrder::Linger; });
        if (order_ != CloseOrder::Keep)
            mixer_.reset();
    });
}

// order_ changes under the mutex so the closer cannot miss it between its test and its wait. The
// join comes after the lock is released, because the closer needs closing_ to wake and finish.
void SdlMediaCommands::JoinCloser(CloseOrder order)
{
    {
        std::lock_guard lock(closing_);
        order_ = order;
    }
    reopened_.notify_all();
    closer_.join();
}

void SdlMediaCommands::WaitForClose()
{
    if (closer_.joinable())
        JoinCloser(CloseOrder::Now);
}

uint32_t SdlMediaCommands::SendString(const std::string& command, std::string& returnText,
                                      uint32_t returnLength)
{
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
    const auto device = devices_.find((*words)[1]);
    if (device == devices_.end())
        return MediaNotOpen;

    const size_t count = words->size();
    if (verb == "play") {
        if (count == 2 || (count == 4 && (*words)[2] == "from" && (*words)[3] == "0"))
            return Play(device->second);
        return MediaBadArguments;
    }
    if (verb == "status") {
        if (count != 3 || (*words)[2] != "mode")
            return MediaBadArguments;
        WriteAnswer(returnText, returnLength, Playing(device->second) ? "playing" : "stopped");
        return MediaOk;
    }
    if (count != 2)
        return MediaBadArguments;
    if (verb == "stop")
        Stop(device->second);
    else
        Close(device);
    return MediaOk;
}

uint32_t SdlMediaCommands::Open(const std::vector<std::string>& words)
{
    if (words.size() != 6 || words[2] != "type" || words[4] != "alias")
        return MediaBadArguments;
    const std::string& type = words[3];
    if (type != "waveaudio" && type != "sequencer")
        return MediaBadArguments;
    if (devices_.count(words[5]))
        return MediaAliasTaken;
    // The mixer opens before the file is loaded, because Mix_LoadWAV_RW converts to the open
    // device's format. Failed loads below call CloseMixer, which leaves the device alone while
    // other aliases use it.
    if (!OpenMixer())
        return MediaCannotOpen;

    Device device;
    if (type == "waveaudio") {
        device.channel = FreeChannel();
        if (device.channel < 0)
            return MediaNoChannel; // seven aliases open: the mixer stays for them
    }
    FileStamp stamp;
    SDL_RWops* file = OpenRegularFile(NativePath(words[1]), stamp);
    if (!file) {
        CloseMixer();
        return MediaCannotOpen;
    }
    // Each branch disposes of file: the loaders close it, even on failure, because of the final 1,
    // and a stream that is not MIDI is closed by hand.
    if (type == "waveaudio")
        device.chunk = Mix_LoadWAV_RW(file, 1);
    else if (IsMidi(file))
        device.music = Mix_LoadMUSType_RW(file, MUS_MID, 1);
    else
        SDL_RWclose(file);
    if (!device.chunk && !device.music) {
        CloseMixer();
        return MediaCannotOpen;
    }
    devices_.emplace(words[5], device);
    return MediaOk;
}

uint32_t SdlMediaCommands::Play(Device& device)
{
    if (device.chunk)
        return Mix_PlayChannel(device.channel, device.chunk, 0) < 0 ? MediaCannotPlay : MediaOk;
    if (Mix_PlayMusic(device.music, 0) != 0)
        return MediaCannotPlay;
    musicOwner_ = &device; // it has replaced any other sequencer's play
    return MediaOk;
}

// A sequencer that does not own the music stream leaves it alone, or it would silence the one that
// does.
void SdlMediaCommands::Stop(Device& device)
{
    if (device.chunk)
        Mix_HaltChannel(device.channel);
    else if (musicOwner_ == &device)
        Mix_HaltMusic();
}

// CloseMixer comes last: it does nothing while devices_ holds an entry, and the chunk and music
// are freed while the mixer is still open.
void SdlMediaCommands::Close(Devices::iterator device)
{
    Stop(device->second);
    if (musicOwner_ == &device->second)
        musicOwner_ = nullptr;
    Mix_FreeChunk(device->second.chunk);
    Mix_FreeMusic(device->second.music);
    devices_.erase(device);
    CloseMixer();
}

bool SdlMediaCommands::Playing(const Device& device) const
{
    if (device.chunk)
        return Mix_Playing(device.channel) != 0;
    // Mix_PlayingMusic reports on the one stream, whoever started it, so ownership decides which
    // sequencer may answer for it.
    return musicOwner_ == &device && Mix_PlayingMusic() != 0;
}

int SdlMediaCommands::FreeChannel() const
{
    // Sequencers have no chunk, so they hold no channel. With 0, 1 and 3 taken the answer is 2;
    // with 0 to 6 taken it is -1.
    for (int channel = FirstMediaChannel; channel < MixerChannels; ++channel) {
        const bool taken = std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) {
            return d.second.chunk && d.second.channel == channel;
        });
        if (!taken)
            return channel;
    }
    return -1;
}

} // namespace zubi
