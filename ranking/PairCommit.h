// PairCommit.h: both ranking files written as one step through a journal, and the start-up
// that finishes or drops a step a crash interrupted.
#pragma once

#include "ranking/PosixFile.h"
#include "ranking/RankJournal.h"
#include "ranking/SaveResult.h"

#include <filesystem>
#include <optional>

namespace zubi {

// The ranking folder, open and locked against other copies of the game while this lives.
class RankFolder {
public:
    // 0 or an errno. Waits a moment for another copy's save; if the lock stays taken the
    // folder is still open, but not Exclusive.
    int Open(const std::filesystem::path& directory);
    // True when the lock is held, or when the file system has no locks to take.
    bool Exclusive() const { return exclusive_; }
    int Fd() const { return dir_.Get(); }
    std::string PathOf(const char* name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    Descriptor dir_;
    bool exclusive_ = false;
};

// Writes the score file's first 60 bytes and the whole names file. Both files must be
// regular files (or missing) before anything is written. Once the journal holds the pair,
// a kill or a failed write anywhere leaves it for the next start to finish.
SaveResult CommitPair(RankFolder& folder, const RankPair& pair);

struct Recovery {
    // A journal that could not be written out: its pair is the newest ranking, still on
    // disk in the journal. Save says which file failed and why.
    std::optional<RankPair> Unfinished;
    SaveResult Save;
    // A journal that is there but cannot be read: the files may be half written, so
    // they must not be taken either.
    std::optional<UnreadFile> Unread;
};

// Before the files are read: removes the game's own stale temporary files, writes out a
// whole journal, and drops one that is cut short, damaged or not a regular file.
Recovery RecoverAtStart(RankFolder& folder);

// The names the game gives its temporary files: "ztscore.dat.", "ztname.dat." or
// "ztrank.jnl.", a process id, ".tmp".
bool IsOwnTemporary(std::string_view name);

} // namespace zubi
