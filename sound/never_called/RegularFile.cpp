// RegularFile.cpp: open(2) without blocking, fstat(2) of the opened file, then stdio for SDL.
#include "sound/never_called/RegularFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {

// Checks the opened descriptor rather than the path, so the file tested is the file read.
// O_NONBLOCK keeps the open of a FIFO from waiting for a writer. Ownership passes from fd to FILE
// to SDL_RWops, and a failure closes the current holder.
SDL_RWops* OpenRegularFile(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw)
        std::fclose(file);
    return rw;
}

} // namespace zubi
