// FailedCallTest.cpp: a copy of the game whose save, reset or start meets a failing disk at
// one file call (ENOSPC, EIO or EFBIG at each call in turn), through the journal and in
// place, alone or while another copy ranks in before the retry. What it told is true: after
// the player's retry every row is in the files once and every other row as it was, and the
// next start reads that; a failure never resets the ranking or doubles a row.
#include "ranking/CheckRanking.h"
#include "ranking/NewRows.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"
#include "tests/CaseName.h"
#include "tests/ranking/EachCall.h"
#include "tests/ranking/GameCopy.h"
#include "tests/ranking/TwoTables.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zubi {
namespace {

using test::GameCopy;

RankingTable With(RankingTable table, std::vector<NewRow> rows)
{
    PlaceRows(table, rows);
    return table;
}

// Level 1 as GameCopy's "table" step gives it.
std::string Level1(const RankingTable& table)
{
    std::string text;
    for (int rank = 0; rank < RankCount; ++rank)
        text += std::to_string(table.RankScore[0][rank]) + ":" + table.RankName[0][rank] + " ";
    return text;
}

// The table the two files hold, read from their bytes, with nothing finished first.
RankingTable FilesTable(const std::filesystem::path& dir)
{
    RankingTable table;
    DecodeScores(test::ReadBytes(dir / ScoreFileName), table);
    const auto names = ReadNames(test::ReadBytes(dir / NameFileName));
    for (int i = 0; names && i < TableSize; ++i)
        table.RankName[i / RankCount][i % RankCount] = (*names)[i];
    return table;
}

const RankingTable Alice = With(DefaultTable(), {{0, 1500, "ALICE"}});
const RankingTable AliceAndBob = With(Alice, {{0, 1300, "BOB"}});
const RankingTable Bob = With(DefaultTable(), {{0, 1300, "BOB"}});

// One action a copy takes, what the folder holds first, and the one table it must end
// with once the player has done what the warning asked (pressed 再試行, reset again).
struct Action {
    const char* what;
    RankingTable files;                     // the pair on disk before
    // A whole journal left by another copy's save, killed after the commit: before a start
    // that is the action, else after this copy's start.
    std::optional<RankingTable> journal;
    const char* step;                       // GameCopy's step, failed at one call
    const char* again;                      // what the player does when told it failed
    RankingTable after;
    bool inPlaceToo;                        // a folder that takes no new file has such a case
    // What another copy, started after the failure, does before the player does `again`,
    // and the table when the player had nothing to do again (the first try was saved).
    const char* beside = nullptr;
    std::optional<RankingTable> afterBesideASave;
};

const Action Actions[] = {
    {"a rank-in's save", DefaultTable(), std::nullopt, "game 1 1500 ALICE", "retry", Alice, true, nullptr, std::nullopt},
    {"a save over a save a kill cut short", DefaultTable(), Alice, "game 1 1300 BOB", "retry", AliceAndBob, false, nullptr, std::nullopt},
    {"a reset", Alice, std::nullopt, "reset", "reset", DefaultTable(), true, nullptr, std::nullopt},
    // Another copy ranks in between the failure and the retry: both rows, each once.
    {"a rank-in's save beside another's rank-in", DefaultTable(), std::nullopt, "game 1 1500 ALICE", "retry",
     AliceAndBob, true, "game 1 1300 BOB", std::nullopt},
    // The player resets again after the other copy saved: its row goes too, as asked. A reset
    // that was made never clears a row saved after it.
    {"a reset beside another's rank-in", Alice, std::nullopt, "reset", "reset", DefaultTable(), true,
     "game 1 1300 BOB", Bob},
    // The start finishes the journal; the game after it ranks BOB in among its rows.
    {"a start that finishes a journal", DefaultTable(), Alice, "load", "game 1 1300 BOB", AliceAndBob, false, nullptr,
     std::nullopt},
};

struct Case {
    Action action;
    bool takesNewFiles;
    int error;
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.action.what << (c.takesNewFiles ? "" : " in place") << ", " << std::strerror(c.error);
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Action& action : Actions)
        for (const bool takesNewFiles : {true, false})
            for (const int error : {ENOSPC, EIO, EFBIG})
                if (takesNewFiles || action.inPlaceToo)
                    cases.push_back({action, takesNewFiles, error});
    return cases;
}

class FailedCall : public ::testing::TestWithParam<Case> {
protected:
    void Fresh(const Action& action)
    {
        ::chmod(dir.Path().c_str(), 0777);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry.path());
        test::PutPair(dir.Path(), action.files);
        ::chmod(dir.Path().c_str(), GetParam().takesNewFiles ? 0777 : 0555);
    }

    void PutJournal(const RankingTable& table)
    {
        std::string scores;
        EncodeScores(table, scores);
        test::WriteBytes(dir / JournalFileName, EncodeJournal({scores, WriteNames(table)}));
    }

    test::TempDir dir{"/tmp"}; // reachable by the unprivileged user
};

TEST_P(FailedCall, AtEachCallTheRetryAndTheNextStartHoldEachRowOnce)
{
    const Case& c = GetParam();
    const Action& action = c.action;
    int failures = 0;
    const auto calls = test::AtEachCall([&](int n, std::optional<std::string>& interrupted) {
        Fresh(action);
        const bool starts = std::string(action.step) == "load";
        if (starts && action.journal)
            PutJournal(*action.journal);
        GameCopy player(dir.Path(), true);
        if (!starts) {
            ASSERT_EQ(player.Do("load"), "read");
            if (action.journal)
                PutJournal(*action.journal);
        }
        if (!player.SetUp())
            GTEST_SKIP() << "cannot drop root privileges here";
        const auto failed = player.FailAt(n, c.error, action.step);
        if (!failed)
            return;
        const auto& [call, told] = *failed;
        interrupted = call;
        const std::string when = "call " + std::to_string(n) + " (" + call + ") failed: told " + told;
        // A start has nothing to retry: the game after it saves.
        const bool toldSaved = told == "saved" || told == "read";
        failures += !toldSaved;
        if (action.beside) {
            GameCopy other(dir.Path(), true);
            EXPECT_EQ(other.Do("load"), "read") << when << ": the other copy's start";
            EXPECT_EQ(other.Do(action.beside), "saved") << when << ": the other copy's " << action.beside;
        }
        if (!toldSaved || starts) {
            const std::string again = player.Do(action.again);
            EXPECT_EQ(again, "saved") << when << ", then " << action.again;
        }
        const RankingTable& after = toldSaved && !starts ? action.afterBesideASave.value_or(action.after) : action.after;
        // A copy told that it saved reads the other copy's row at its next save, not before.
        if (!(action.beside && toldSaved)) {
            EXPECT_EQ(player.Do("table"), Level1(after)) << when << ": in memory";
        }
        GameCopy next(dir.Path(), true);
        EXPECT_EQ(next.Do("load"), "read") << when;
        EXPECT_EQ(next.Do("table"), Level1(after)) << when << ": the next start";
        EXPECT_EQ(FilesTable(dir.Path()), after) << when << ": the files after the next start";
        EXPECT_FALSE(std::filesystem::exists(dir / JournalFileName)) << when;
    });
    if (!calls)
        return;
    EXPECT_GT(*calls, 8) << "fewer file calls than the action makes";
    EXPECT_GT(failures, 0) << "no failure was told";
}

INSTANTIATE_TEST_SUITE_P(Actions, FailedCall, ::testing::ValuesIn(Cases()), [](const auto& info) {
    const Case& c = info.param;
    return test::CaseName(std::string(c.action.what) + (c.takesNewFiles ? " journal " : " in place ") +
                          (c.error == ENOSPC ? "ENOSPC" : c.error == EIO ? "EIO" : "EFBIG"));
});

} // namespace
} // namespace zubi
