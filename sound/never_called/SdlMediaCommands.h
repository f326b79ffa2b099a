// SdlMediaCommands.h: the media-command interpreter on SDL_mixer; the game does not call it.
// WAV files play as chunks on a channel of their own, MIDI files as the mixer's one music stream.
#pragma once

#include "sound/never_called/MediaCommands.h"
#include "sound/never_called/MixerDevice.h"

#include <SDL_mixer.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace zubi {

// How long a chunk sounds on the open mixer.
std::chrono::steady_clock::duration LengthOf(const Mix_Chunk* chunk);

// Commands (words exactly as written, NAME any alias, FILE a name without blanks):
//   open FILE type waveaudio|sequencer alias NAME
//   play NAME [from 0]      stop NAME      close NAME
//   status NAME mode        answers "playing" or "stopped"
// A file name goes only to the audio library, with back slashes read as '/'.
// No command waits for the device: an open checks and reads the file and returns; until the
// device has opened, a play is remembered (and answers "playing"), and it starts when the
// device is ready if it was asked for less than its sound's length ago. When the device fails to
// open, the aliases opened meanwhile are closed; a device that failed a moment ago is not tried
// again, and an open then fails as it does on a machine without a device.
class SdlMediaCommands final : public MediaCommands {
public:
    explicit SdlMediaCommands(MixerDevice& mixer);
    ~SdlMediaCommands() override; // closes every alias still open
    SdlMediaCommands(const SdlMediaCommands&) = delete;
    SdlMediaCommands& operator=(const SdlMediaCommands&) = delete;

    uint32_t SendString(const std::string& command, std::string& returnText,
                        uint32_t returnLength) override;

private:
    struct Alias {
        bool wave = true;            // waveaudio; otherwise sequencer
        std::vector<uint8_t> file;   // until loaded
        Mix_Chunk* chunk = nullptr;  // loaded for the mixer's open of this generation
        Mix_Music* music = nullptr;
        uint64_t generation = 0;
        int channel = -1;            // of a wave alias
        bool playAsked = false;      // before the device was ready
        std::chrono::steady_clock::time_point askedAt;
    };
    using Aliases = std::map<std::string, Alias>;

    uint32_t Open(const std::vector<std::string>& words);
    uint32_t Play(Alias& alias);
    void Stop(Alias& alias);
    void Close(Aliases::iterator alias);
    bool Playing(const Alias& alias) const;
    bool Loaded(const Alias& alias) const;
    int FreeChannel() const;
    void Settle(); // on an open device: loads what is waiting and starts the plays asked for
    void Unload(Alias& alias);
    void DropIfFailed();

    MixerDevice& mixer_;
    Aliases aliases_;
    const Alias* musicOwner_ = nullptr; // the sequencer that started the music stream last
};

} // namespace zubi
