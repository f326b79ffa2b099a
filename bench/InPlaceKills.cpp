// InPlaceKills.cpp: how often a kill during saves in place leaves new scores beside old names
// (or the reverse). A child saves two tables by turns, in place, as the player in a folder he
// may not create files in; it is killed 1 to 60 ms in, and the pair on disk is classified.
//   zubi_inplace_kills [runs] [max-ms]
#include "ranking/store/NameFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/ScoreFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using zubi::RankingTable;

// Entry i lies at row i / 10, column i % 10: with base 1000 and prefix a, entry 23 is at row 2,
// column 3, with score 1023 and name a23.
RankingTable Filled(int16_t base, const char* prefix)
{
    RankingTable table;
    for (int i = 0; i < zubi::TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(base + i);
        table.RankName[i / 10][i % 10] = prefix + std::to_string(i);
    }
    return table;
}

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Put(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are handed to the
    // system before Put returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// "A", "B", "mixed" or "invalid".
std::string Classify(const std::filesystem::path& dir, const RankingTable& a, const RankingTable& b)
{
    const std::string scores = Bytes(dir / zubi::ScoreFileName);
    const auto names = zubi::ReadNames(Bytes(dir / zubi::NameFileName));
    // Both checks come before the decoding and the dereference below, which need a full score file
    // and parsed names.
    if (scores.size() < zubi::ScoreFileSize || !names)
        return "invalid";
    RankingTable read;
    zubi::DecodeScores(scores, read);
    for (int i = 0; i < zubi::TableSize; ++i)
        read.RankName[i / 10][i % 10] = (*names)[i];
    if (read == a)
        return "A";
    if (read == b)
        return "B";
    const bool scoresA = read.RankScore == a.RankScore, scoresB = read.RankScore == b.RankScore;
    const bool namesA = read.RankName == a.RankName, namesB = read.RankName == b.RankName;
    // Both whole matches are ruled out by now, so a complete half from each table is mixed; a half
    // that matches neither table, such as one cut off in writing, makes the pair invalid.
    return (scoresA || scoresB) && (namesA || namesB) ? "mixed" : "invalid";
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 400;
    const int maxMs = argc > 2 ? std::atoi(argv[2]) : 60;
    char pattern[] = "/tmp/zubi-kills-XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const std::filesystem::path dir = pattern;
    const RankingTable a = Filled(1000, "a"), b = Filled(-2000, "bbbbbbbb");
    std::string scores;
    zubi::EncodeScores(a, scores);
    // Both files must exist before the child starts, since it may only overwrite them, not create
    // them.
    Put(dir / zubi::ScoreFileName, scores);
    Put(dir / zubi::NameFileName, zubi::WriteNames(a));
    // The player owns the files; the folder is not his to create files in.
    const bool root = ::geteuid() == 0;
    constexpr uid_t Player = 65534;
    // Permission bits do not stop root, so as root the child changes to another user; otherwise
    // the folder loses its owner's write bit.
    if (root) {
        for (const char* name : {zubi::ScoreFileName, zubi::NameFileName})
            if (::chown((dir / name).c_str(), Player, Player) != 0)
                return 1;
        ::chmod(dir.c_str(), 0755);
    } else {
        ::chmod(dir.c_str(), 0555);
    }
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> delay(1, maxMs);
    int mixed = 0, invalid = 0, saves = 0;
    for (int run = 0; run < runs; ++run) {
        int pipeEnds[2];
        // The child's byte comes after its change of user, so the delay is counted from the start
        // of saving, not from the fork.
        if (::pipe(pipeEnds) != 0)
            return 1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The user goes last: after setuid the process may no longer change its groups.
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(Player) != 0 || ::setuid(Player) != 0))
                ::_exit(2);
            ::close(pipeEnds[0]);
            if (::write(pipeEnds[1], "r", 1) != 1)
                ::_exit(2);
            for (unsigned i = 0;; ++i) {
                if (!zubi::WriteTable(dir, i % 2 ? a : b).Saved)
                    ::_exit(3);
            }
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        // With the parent's write end closed, a child that exits early makes read return 0 instead
        // of blocking.
        if (::read(pipeEnds[0], &ready, 1) != 1) {
            std::fprintf(stderr, "the saving child did not start\n");
            return 1;
        }
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child saves until it is killed, so any other end is a failure; the raw wait status
        // is printed, so on Linux exit code 3 shows as 768.
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "the saving child ended by itself (%d): a save failed\n", status);
            return 1;
        }
        const std::string pair = Classify(dir, a, b);
        mixed += pair == "mixed";
        invalid += pair == "invalid";
        ++saves;
    }
    std::printf("in-place saves killed 1-%d ms in: %d runs, %d mixed pairs (%.1f %%), %d invalid\n", maxMs, saves,
                mixed, 100.0 * mixed / saves, invalid);
    ::chmod(dir.c_str(), 0755);
    // Files can only be removed from a folder that is writable, hence the change of mode just
    // before.
    std::filesystem::remove_all(dir);
    // Mixed pairs are the figure being measured and do not fail the run; an invalid pair does.
    return invalid == 0 ? 0 : 1;
}
