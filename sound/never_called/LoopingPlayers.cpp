// LoopingPlayers.cpp: the polling loop of the media players; the game does not call them.
#include "sound/never_called/LoopingPlayers.h"

namespace zubi {
namespace {

constexpr uint32_t StatusReturnLength = 15;

bool StartsWithStopped(const std::string& text)
{
    static constexpr char stopped[] = "STOPPED";
    if (text.size() < 7)
        return false;
    for (size_t i = 0; i < 7; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A'); // ASCII only: the locale must not matter
        if (c != stopped[i])
            return false;
    }
    return true;
}

} // namespace

LoopingPlayers::LoopingPlayers(MediaCommands& media, EventStep& events) : media_(media), events_(events) {}

void LoopingPlayers::LoopWave(const std::string& file, int16_t mode)
{
    LoopMedia({"wavefile", "waveaudio"}, file, mode);
}

void LoopingPlayers::LoopMidi(const std::string& file, int16_t mode)
{
    LoopMedia({"midifile", "sequencer"}, file, mode);
}

void LoopingPlayers::Send(const std::string& command)
{
    std::string none;
    media_.SendString(command, none, 0); // failures show up at the status query
}

void LoopingPlayers::LoopMedia(const MediaPlayer& player, const std::string& file, int16_t mode)
{
    const std::string alias = player.alias;
    Send("stop " + alias + " ");
    Send("close " + alias);
    if (file.empty())
        return;
    // No quoting: a file name with a blank makes the open fail, and a loop ends at its
    // first status query.
    Send("open " + file + " type " + player.deviceType + " alias " + alias);
    const std::string play = "play " + alias + " from 0";
    Send(play);
    if (mode != 0) {
        loopFlag_ = 0;
        return;
    }

    // Handlers run inside the event step and may call either player again: a play-once call
    // clears the flag, a close of this alias makes the status query fail, and a looping call
    // nests a loop of its own that returns before this one resumes.
    loopFlag_ = 1;
    const std::string status = "status " + alias + " mode";
    for (;;) {
        events_.RunPendingEvents();
        if (loopFlag_ != 1)
            return;
        std::string answer(16, ' ');
        if (media_.SendString(status, answer, StatusReturnLength) == MediaNotOpen)
            return;
        if (StartsWithStopped(answer))
            Send(play);
    }
}

} // namespace zubi
