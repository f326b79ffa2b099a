// SaveResult.h: what a save or a read of the ranking files tells its caller.
#pragma once

#include "ranking/NewRows.h"

#include <string>
#include <utility>
#include <vector>

namespace zubi {

// On failure names the file that could not be written and why: Error is the errno or one of
// the codes of PosixFile.h, Reason its text (the system's, or ours for our codes).
struct SaveResult {
    bool Saved = true;
    std::string File;
    std::string Reason;
    int Error = 0;
    // Rows of this copy that no longer rank among what the files held: not written.
    std::vector<NewRow> NotRanked;
    // Files that could not be read (full paths), and where the save kept them and the files
    // beside them before it replaced them.
    std::vector<std::string> Refused;
    std::vector<std::string> Kept;
    // The failure was in keeping such files aside: nothing was written.
    bool KeepingAside = false;
    // The failure was in reading File, before anything was written.
    bool Reading = false;
    // Saved in the journal, but bringing the files up to it failed (File and Reason say
    // where): every load takes the journal, and the next start or save writes it out.
    bool InJournalOnly = false;
    // Written in place, a write failed part-way and the old bytes could not all be put
    // back: the files may be half written.
    bool LeftHalfWritten = false;

    // A save made, and one that was not, with the file that refused and why. The code says
    // which it means by these; a default one is Done.
    static SaveResult Done();
    static SaveResult Failed(std::string file, int error);
};

// A ranking file that exists but could not be read, and why (as in SaveResult).
struct UnreadFile {
    std::string File;
    std::string Reason;
    int Error = 0;
    friend bool operator==(const UnreadFile&, const UnreadFile&) = default;
};

} // namespace zubi
