// MediaCommands.h: the string-command interpreter for media devices opened under an alias; the game does not call it.
#pragma once

#include <cstdint>
#include <string>

namespace zubi {

// Results of a command. The players rely on MediaOk and on MediaNotOpen's value.
enum MediaResult : uint32_t {
    MediaOk = 0,
    MediaUnknownCommand = 1, // a verb no device knows
    MediaBadArguments = 2,   // a verb with words missing, extra or unknown
    MediaCannotOpen = 3,     // the file cannot be read or decoded, or no device is there
    MediaAliasTaken = 4,     // open under an alias that is already open
    MediaNoChannel = 5,      // every channel for wave devices is taken
    MediaCannotPlay = 6,
    MediaNotOpen = 263, // a command on an alias that is not open
};

class MediaCommands {
public:
    virtual ~MediaCommands() = default;
    // Runs one command, e.g. "open FILE type waveaudio alias NAME", "play NAME from 0",
    // "stop NAME", "close NAME", "status NAME mode". An answer ("playing" or "stopped") goes
    // into the start of returnText as at most returnLength - 1 characters and a terminating
    // zero character, never past returnText's size; the rest of returnText is left as it was.
    virtual uint32_t SendString(const std::string& command, std::string& returnText,
                                uint32_t returnLength) = 0;
};

} // namespace zubi
