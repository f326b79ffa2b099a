// RegularFile.h: opens a sound file of the players for the audio library; the game does not call it.
#pragma once

#include <SDL_rwops.h>

#include <string>

namespace zubi {

// Opens path for reading when it names a regular file. nullptr for a missing or unreadable
// file, anything but a regular file (a FIFO would block) and a name with a zero character (the
// audio library would see a shorter name).
SDL_RWops* OpenRegularFile(const std::string& path);

} // namespace zubi
