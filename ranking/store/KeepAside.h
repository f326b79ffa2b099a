// KeepAside.h: ranking files that could not be read, moved aside whole before a save
// replaces them, so that what they held is never lost.
#pragma once

#include <string>
#include <vector>

namespace zubi {

class RankFolder;

// A file that is there but refused for good, by its permission or its size, is kept aside
// by the next save that has a row to write. One that failed to read (EIO and the like) may
// read at the next try: the save stops, naming it, and writes nothing.
bool KeptAsideBySave(int error);

// Renames each of `names` that is there to "<name>.kept-N", one N for all, never over an
// existing file, syncs the folder, and adds the new full paths to `kept`. A special file or
// a folder in a name's place moves nothing (its error, as the save would meet it). On a
// failure everything moved goes back. 0, or the errno with the failing name in `failed`
// (null: the folder, which refused to rename).
int KeepAside(RankFolder& folder, const std::vector<const char*>& names, std::vector<std::string>& kept,
              const char*& failed);


} // namespace zubi
