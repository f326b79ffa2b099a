// RankFolder.cpp: the two locks, both flock. The folder lock is held by every copy that
// writes anything (a save, a reset, a start-up that finishes a journal or resets); the write
// lock on the score file is held exclusively from before a copy's first write to either
// ranking file until both are synced, and shared by a load that runs while another copy
// holds the folder.
#include "ranking/store/RankFolder.h"

#include "ranking/store/ScoreFile.h"

#include <fcntl.h>

namespace zubi {

int RankFolder::Open(const std::filesystem::path& directory, const LockDeadline& deadline)
{
    deadline_ = &deadline;
    std::error_code unknown;
    path_ = std::filesystem::absolute(directory, unknown).lexically_normal();
    if (unknown)
        path_ = directory;
    if (!path_.has_filename() && path_.has_parent_path() && path_ != path_.root_path())
        path_ = path_.parent_path();
    if (const int error = OpenDirectory(directory.c_str(), dir_))
        return error;
    // Held, or a file system without locks.
    exclusive_ = LockWithin(dir_.Get(), LockKind::Exclusive, deadline) != EWOULDBLOCK;
    return 0;
}

SteadyFiles HoldFilesSteady(RankFolder& folder)
{
    SteadyFiles files;
    if ((files.Error = OpenRegularAt(folder.Fd(), ScoreFileName, O_RDONLY, 0, files.Scores)))
        return files;
    // A file system without locks has no other way to keep the files still.
    files.Steady = LockWithin(files.Scores.Get(), LockKind::Shared, folder.Deadline()) != EWOULDBLOCK;
    return files;
}

} // namespace zubi
