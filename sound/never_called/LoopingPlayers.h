// LoopingPlayers.h: the looping wave and MIDI players on the media commands; the game does not call them.
#pragma once

#include "core/Ports.h"
#include "sound/never_called/MediaCommands.h"

#include <cstdint>
#include <string>

namespace zubi {

class LoopingPlayers final {
public:
    // Holds references only; both outlive this object.
    LoopingPlayers(MediaCommands& media, EventStep& events);
    LoopingPlayers(const LoopingPlayers&) = delete;
    LoopingPlayers& operator=(const LoopingPlayers&) = delete;

    // Play file on the alias "wavefile" ("midifile"): mode 0 loops by polling its status,
    // letting pending window events run between polls, until a play-once call of either player
    // or a close of the alias ends it; any other mode plays once. An empty file only stops
    // and closes the alias.
    void LoopWave(const std::string& file, int16_t mode);
    void LoopMidi(const std::string& file, int16_t mode);

    // 1 while a looping call polls, 0 after a play-once call of either player.
    int16_t LoopFlag() const { return loopFlag_; }

private:
    struct MediaPlayer {
        const char* alias;
        const char* deviceType;
    };
    void LoopMedia(const MediaPlayer& player, const std::string& file, int16_t mode);
    void Send(const std::string& command);

    MediaCommands& media_;
    EventStep& events_;
    int16_t loopFlag_ = 0; // shared by both players
};

} // namespace zubi
