// SdlMediaCommands.h: the media-command interpreter on SDL_mixer; the game does not call it.
// WAV files play as chunks on a channel of their own, MIDI files as the mixer's one music stream.
#pragma once

#include "sound/MediaCommands.h"

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace zubi {

// Commands (words exactly as written, NAME any alias, FILE a name without blanks):
//   open FILE type waveaudio|sequencer alias NAME
//   play NAME [from 0]      stop NAME      close NAME
//   status NAME mode        answers "playing" or "stopped"
// A file name goes only to the audio library, with back slashes read as '/'.
class SdlMediaCommands final : public MediaCommands {
public:
    // mixerOpen false: every open fails, so every command on an alias answers MediaNotOpen.
    explicit SdlMediaCommands(bool mixerOpen);
    ~SdlMediaCommands() override; // closes every alias still open
    SdlMediaCommands(const SdlMediaCommands&) = delete;
    SdlMediaCommands& operator=(const SdlMediaCommands&) = delete;

    uint32_t SendString(const std::string& command, std::string& returnText,
                        uint32_t returnLength) override;

private:
    struct Device {
        Mix_Chunk* chunk = nullptr; // waveaudio
        int channel = -1;
        Mix_Music* music = nullptr; // sequencer
    };
    using Devices = std::map<std::string, Device>;

    uint32_t Open(const std::vector<std::string>& words);
    uint32_t Play(Device& device);
    void Stop(Device& device);
    void Close(Devices::iterator device);
    bool Playing(const Device& device) const;
    int FreeChannel() const;

    bool mixerOpen_;
    Devices devices_;
    const Device* musicOwner_ = nullptr; // the sequencer that started the music stream last
};

} // namespace zubi
