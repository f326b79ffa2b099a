// SoundEffects.h: the strike sound and the wave and MIDI players built on the platform's
// simple sound call and media commands.
#pragma once

#include "core/Ports.h"
#include "sound/MediaCommands.h"
#include "sound/SimpleSound.h"

#include <cstdint>
#include <string>

namespace zubi {

class SoundEffects final : public EffectPlayer {
public:
    // Holds references only; all three outlive this object.
    SoundEffects(SimpleSound& simple, MediaCommands& media, EventStep& events);
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Effect 1 is the strike sound, started in the background; any other n plays nothing.
    void PlayEffect(int n) override;
    // The simple sound call is held from here to CloseAfterGame, with the strike sound read.
    void OpenForGame() override;
    void CloseAfterGame() override;

    // mode 0 loops in the background until the next sound call, mode > 0 plays once in the
    // background, mode < 0 plays once and returns when the sound has ended.
    int16_t PlayWave(const std::string& file, int16_t mode);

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

    SimpleSound& simple_;
    MediaCommands& media_;
    EventStep& events_;
    int16_t loopFlag_ = 0; // shared by both players
};

} // namespace zubi
