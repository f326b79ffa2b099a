// CrashSafetyTest.cpp: a save killed at any moment leaves each ranking file either as it
// was or as it was to become, never torn, and the score file's tail kept.
#include "ranking/NameFile.h"
#include "ranking/RankFiles.h"
#include "ranking/ScoreFile.h"
#include "TempDir.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi {
namespace {

using namespace std::string_literals;

// Two tables that differ in every score and in the length of every name, so that any mix
// of their bytes within one file is caught.
RankingTable TableA()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(1000 + i);
        table.RankName[i / 10][i % 10] = "a" + std::to_string(i);
    }
    return table;
}

RankingTable TableB()
{
    RankingTable table;
    for (int i = 0; i < TableSize; ++i) {
        table.RankScore[i / 10][i % 10] = static_cast<int16_t>(-2000 - i);
        table.RankName[i / 10][i % 10] = "bbbbbbbb" + std::to_string(i);
    }
    return table;
}

const std::string Tail = "\x7E\x81"s;

std::string ScoreBytes(const RankingTable& table)
{
    std::string bytes;
    EncodeScores(table, bytes);
    return bytes + Tail;
}

// Tells the parent through `started` that it runs, then saves B, A, B, ... until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int started)
{
    const RankingTable a = TableA();
    const RankingTable b = TableB();
    while (::write(started, "s", 1) < 0 && errno == EINTR) {
    }
    ::close(started);
    for (;;) {
        if (!SaveRanking(dir, b).Saved || !SaveRanking(dir, a).Saved)
            ::_exit(3);
    }
}

TEST(CrashSafety, EachFileIsOldOrNewWheneverTheSaverIsKilled)
{
    test::TempDir dir;
    test::WriteBytes(dir / ScoreFileName, ScoreBytes(TableA()));
    test::WriteBytes(dir / NameFileName, WriteNames(TableA()));
    const std::string scoresA = ScoreBytes(TableA()), scoresB = ScoreBytes(TableB());
    const std::string namesA = WriteNames(TableA()), namesB = WriteNames(TableB());

    std::mt19937 random(20240601);
    std::uniform_int_distribution<long> delayNs(0, 6'000'000);
    int sawB = 0;
    constexpr int Kills = 300;
    for (int round = 0; round < Kills; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            SaveForever(dir.Path(), started[1]);
        ::close(started[1]);
        char byte;
        while (::read(started[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        timespec pause{0, delayNs(random)};
        while (::nanosleep(&pause, &pause) != 0) {
        }
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: a save failed";

        const std::string scores = test::ReadBytes(dir / ScoreFileName);
        const std::string names = test::ReadBytes(dir / NameFileName);
        ASSERT_TRUE(scores == scoresA || scores == scoresB) << "round " << round << ": torn score file";
        ASSERT_TRUE(names == namesA || names == namesB) << "round " << round << ": torn names file";
        RankingTable loaded;
        ASSERT_FALSE(LoadRanking(dir.Path(), loaded).WasReset) << "round " << round;
        sawB += scores == scoresB;
    }
    // Guards against a saver that never got to write: the kills must have caught both states.
    EXPECT_GT(sawB, 0);
    EXPECT_LT(sawB, Kills);
}

} // namespace
} // namespace zubi
