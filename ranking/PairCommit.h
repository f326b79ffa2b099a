// PairCommit.h: both ranking files written as one step through a journal (or in place where
// the folder takes no new file), the start-up that finishes a step a crash interrupted, and
// the locks that keep copies of the game from reading a pair another copy is writing.
#pragma once

#include "ranking/PosixFile.h"
#include "ranking/RankJournal.h"
#include "ranking/SaveResult.h"

#include <chrono>
#include <filesystem>
#include <optional>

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

// Writes the score file's first 60 bytes and the whole names file; the folder must be
// Exclusive, else nothing is written and the result says AnotherCopySaving. Both files must
// be regular files (or missing) before anything is written. Where the folder refuses the
// journal (no new file may be made there) the files are written in place, each synced;
// otherwise, once the journal holds the pair, a kill or a failed write anywhere leaves it
// for the next start to finish.
SaveResult CommitPair(RankFolder& folder, const RankPair& pair);

struct Recovery {
    // The pair of a whole journal: the newest ranking, whether or not the files could be
    // brought up to it. Save says which write failed and why.
    std::optional<RankPair> Newest;
    SaveResult Save;
    // A journal that is there but cannot be read: the files may be half written, so
    // they must not be taken either.
    std::optional<UnreadFile> Unread;
    // A journal written out that this player may not remove; from now on the files are
    // newer than it, and it is passed over (JournalState::Stale).
    std::optional<std::string> StuckJournal;
};

// Before the files are read, in an Exclusive folder: removes the game's own stale temporary
// files, writes out a whole journal, and drops one that is cut short, damaged or not a
// regular file.
Recovery RecoverAtStart(RankFolder& folder);

enum class JournalState {
    None,       // no journal: the files are the pair
    Whole,      // the newest pair, committed
    Broken,     // cut short, damaged or not a regular file: never committed, safe to drop
    Unreadable, // there, but not readable; it may well be whole
    // Whole, but older than both files and not the player's to remove: left in a folder
    // that takes no new files, and written out or saved over in place since. The files are
    // the pair.
    Stale,
};

// Reads the journal; `error` says why it is Unreadable.
JournalState ReadJournal(RankFolder& folder, RankPair& pair, int& error);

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
