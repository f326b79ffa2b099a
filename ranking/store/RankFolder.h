// RankFolder.h: the ranking folder, open and locked against other copies' saves within the
// action's one deadline, and the lock a load takes on the files while another copy holds it.
#pragma once

#include "ranking/store/LockDeadline.h"
#include "ranking/store/PosixFile.h"

#include <filesystem>
#include <string>

namespace zubi {

// The ranking folder, open, and locked against other copies' saves while this lives if
// Exclusive(). Every copy that writes a ranking file or the journal holds this lock.
// Every lock of one load or save is waited for within the action's one deadline.
class RankFolder {
public:
    // 0 or an errno. Waits within the deadline for another copy's save; if the lock stays
    // taken the folder is still open, but not Exclusive. The deadline must outlive this.
    int Open(const std::filesystem::path& directory, const LockDeadline& deadline);
    // True when the lock is held, or when the file system has no locks to take.
    bool Exclusive() const { return exclusive_; }
    int Fd() const { return dir_.Get(); }
    // Full paths, as the player is told them.
    std::string PathOf(const char* name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }
    // The deadline of every further lock; once past, a lock is tried once.
    const LockDeadline& Deadline() const { return *deadline_; }

private:
    std::filesystem::path path_;
    Descriptor dir_;
    bool exclusive_ = false;
    const LockDeadline* deadline_ = nullptr;
};

// The score file open for reading and, while this lives and Steady is true, locked so that
// no copy writes either ranking file. Error: why the score file could not be opened (then
// it is not Steady).
struct SteadyFiles {
    int Error = 0;
    Descriptor Scores;
    bool Steady = false;
};

// For a load while another copy holds the folder: waits for the files within what is left
// of the folder's deadline.
SteadyFiles HoldFilesSteady(RankFolder& folder);

} // namespace zubi
