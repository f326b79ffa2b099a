// CopyMidSave.h: the locks another copy of the game holds while it writes the ranking files
// in place, held by the test until it says the save is over.
#pragma once

#include "ranking/store/ScoreFile.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace zubi::test {

// The folder's lock and the write lock on the score file, which must exist.
class CopyMidSave {
public:
    explicit CopyMidSave(const std::filesystem::path& dir)
        : folder_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)), scores_(::open((dir / ScoreFileName).c_str(), O_RDWR))
    {
        holding_ = ::flock(folder_, LOCK_EX) == 0 && ::flock(scores_, LOCK_EX) == 0;
    }
    ~CopyMidSave() { Finish(); }
    bool Holding() const { return holding_; }
    void Finish()
    {
        for (int* fd : {&scores_, &folder_})
            if (*fd >= 0)
                ::close(std::exchange(*fd, -1));
    }

private:
    int folder_;
    int scores_;
    bool holding_ = false;
};

} // namespace zubi::test
