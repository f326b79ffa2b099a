// FileStamp.cpp: the stamp from stat(2)'s fields.
#include "sound/FileStamp.h"

namespace zubi {

FileStamp StampOf(const struct stat& st)
{
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

} // namespace zubi
