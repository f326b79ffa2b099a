// KeepAside.cpp: refused ranking files renamed aside under a number of their own.
#include "ranking/store/KeepAside.h"

#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace zubi {
namespace {

std::string KeptName(const char* name, int number) { return std::string(name) + ".kept-" + std::to_string(number); }

// The names that are there; ENOENT-free. 0, or the error a special file would give a save.
int PresentNames(RankFolder& folder, const std::vector<const char*>& names, std::vector<const char*>& present,
                 const char*& failed)
{
    for (const char* name : names) {
        struct stat info {};
        const int error = StatAt(folder.Fd(), name, info, AT_SYMLINK_NOFOLLOW);
        if (error == ENOENT)
            continue;
        failed = name;
        if (error)
            return error;
        // A link is kept as it is, unless it leads to something no save could write.
        if (S_ISLNK(info.st_mode) && StatAt(folder.Fd(), name, info, 0) == ENOENT)
            info.st_mode = S_IFREG;
        if (S_ISDIR(info.st_mode))
            return EISDIR;
        if (!S_ISREG(info.st_mode))
            return NotRegularFile;
        present.push_back(name);
    }
    failed = nullptr;
    return 0;
}

// The first number under which none of the names is taken yet.
int FreeNumber(RankFolder& folder, const std::vector<const char*>& names)
{
    for (int number = 1;; ++number) {
        bool free = true;
        for (const char* name : names) {
            struct stat info {};
            free = free && StatAt(folder.Fd(), KeptName(name, number).c_str(), info, AT_SYMLINK_NOFOLLOW) == ENOENT;
        }
        if (free || number == 9999)
            return number;
    }
}

} // namespace

bool KeptAsideBySave(int error)
{
    return error == EACCES || error == EPERM || error == TooLarge;
}

int KeepAside(RankFolder& folder, const std::vector<const char*>& names, std::vector<std::string>& kept,
              const char*& failed)
{
    std::vector<const char*> present;
    if (const int error = PresentNames(folder, names, present, failed))
        return error;
    const int number = FreeNumber(folder, present);
    std::vector<std::pair<const char*, std::string>> moved;
    for (const char* name : present) {
        std::string to = KeptName(name, number);
        if (const int error = RenameNoReplaceAt(folder.Fd(), name, to.c_str())) {
            // A refused rename is the folder's: the file itself may be writable.
            failed = NotAllowed(error) ? nullptr : name;
            for (const auto& [back, from] : moved)
                RenameAt(folder.Fd(), from.c_str(), back);
            return error;
        }
        moved.emplace_back(name, std::move(to));
    }
    if (moved.empty())
        return 0;
    if (const int error = SyncDirectory(folder.Fd())) {
        failed = nullptr;
        for (const auto& [back, from] : moved)
            RenameAt(folder.Fd(), from.c_str(), back);
        return error;
    }
    for (const auto& [name, to] : moved)
        kept.push_back(folder.PathOf(to.c_str()));
    return 0;
}

} // namespace zubi
