// BecomeThePlayer.h: a test's child turning into the ordinary user who owns the ranking files,
// so that permission bits hold whether the suite runs as root or as a player.
#pragma once

#include <filesystem>
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace zubi::test {

// The uid and gid the children of a root run take.
inline constexpr uid_t Nobody = 65534;

// In a child: makes it an ordinary user who owns the files in `dir`. Root ignores permission
// bits, so a root run gives the files to uid 65534 and becomes it; an ordinary user owns
// them already. False when root cannot drop its privileges here.
inline bool BecomeThePlayer(const std::filesystem::path& dir)
{
    if (::geteuid() != 0)
        return true;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        ::lchown(entry.path().c_str(), Nobody, Nobody);
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && ::setuid(0) != 0;
}

} // namespace zubi::test
