// SdlMediaCommands.h: the media-command interpreter on SDL_mixer; the game does not call it.
// WAV files play as chunks on a channel of their own, MIDI files as the mixer's one music stream.
#pragma once

#include "sound/MediaCommands.h"
#include "sound/MixerSession.h"

#include <SDL_mixer.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zubi {

// Commands (words exactly as written, NAME any alias, FILE a name without blanks):
//   open FILE type waveaudio|sequencer alias NAME
//   play NAME [from 0]      stop NAME      close NAME
//   status NAME mode        answers "playing" or "stopped"
// A file name goes only to the audio library, with back slashes read as '/'.
// The mixer's device opens with the first alias and closes on a helper thread a second after the
// last alias has closed, unless another opens first: every player's call closes its alias and
// opens it again, and must not wait for a close each time.
class SdlMediaCommands final : public MediaCommands {
public:
    explicit SdlMediaCommands(const AudioFormat& wanted);
    ~SdlMediaCommands() override; // closes every alias still open
    SdlMediaCommands(const SdlMediaCommands&) = delete;
    SdlMediaCommands& operator=(const SdlMediaCommands&) = delete;

    uint32_t SendString(const std::string& command, std::string& returnText,
                        uint32_t returnLength) override;
    // Closes a mixer that lingers after its last alias at once, and returns when it is closed.
    void WaitForClose();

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
    bool OpenMixer();
    void CloseMixer();
    enum class CloseOrder { Linger, Keep, Now };
    void JoinCloser(CloseOrder order);

    const AudioFormat wanted_;
    std::unique_ptr<MixerSession> mixer_;
    std::thread closer_; // closes the last session; joined before the next opens
    std::mutex closing_;
    std::condition_variable reopened_;
    CloseOrder order_ = CloseOrder::Linger; // what the closer waiting for its second is told
    Devices devices_;
    const Device* musicOwner_ = nullptr; // the sequencer that started the music stream last
};

} // namespace zubi
