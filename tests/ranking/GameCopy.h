// GameCopy.h: a copy of the game's ranking in a child process of its own, as the player,
// driven one step at a time: its start, a game that ranks in and the name committed, the
// retry the warning offers, the reset. A step may be stopped before its n-th file call.
#pragma once

#include "core/Ports.h"
#include "ranking/CheckRanking.h"
#include "ranking/RankingState.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/SaveNewRows.h"
#include "tests/ranking/BecomeThePlayer.h"
#include "tests/ranking/EachCall.h"
#include "tests/ranking/PausedClock.h"
#include "tests/ranking/RecordingViews.h"
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace zubi::test {

// What a save told the player, in a word: "saved" ("saved, kept N" when N files that could
// not be read were kept aside), "busy" (another copy is saving), "not ranked" (the row no
// longer ranks among the files), or the reason.
inline std::string Told(const SaveResult& said)
{
    if (!said.Saved)
        return said.Error == AnotherCopySaving ? "busy" : said.Reason;
    if (!said.NotRanked.empty())
        return "not ranked";
    return said.Kept.empty() ? "saved" : "saved, kept " + std::to_string(said.Kept.size());
}

class GameCopy {
public:
    // `asPlayer`: the child becomes the ordinary user who owns the folder's files (as root).
    GameCopy(const std::filesystem::path& dir, bool asPlayer) : dir_(dir)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            in_ = toChild[0];
            out_ = fromChild[1];
            Serve(asPlayer);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        out_ = toChild[1];
        in_ = fromChild[0];
    }
    ~GameCopy()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            ::close(out_);
            ::close(in_);
            child::WaitExit(pid_);
        }
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    // The steps (each waits for other copies on a clock that moves only while it waits:
    // "waited" gives how long the step before waited, in ms): "load" ("read", "stands in" or "refused", with ", journal stuck" when it
    // finished a journal it may not remove); "table" (level 1 of the table in memory, as
    // "score name" pairs); "game LEVEL SCORE NAME" (a game
    // ends, ranks in and the name is committed: what the save told, or "result view");
    // "retry" (the warning's 再試行); "reset"; "told-file" (the file or folder the last save
    // named, and whether it failed keeping refused files aside); "may-keep-aside" (what the
    // last load found of the folder). Waits for the answer.
    std::string Do(const std::string& step)
    {
        Send(step);
        return Answer();
    }
    // Starts a step and comes back when the copy has stopped before its n-th file call:
    // that call's name, or nothing when the step ended first (its answer then waits in
    // Answer()).
    std::optional<std::string> StopAt(int n, const std::string& step)
    {
        Send("stop " + std::to_string(n));
        Answer();
        Send(step);
        std::string line = Answer();
        if (line.rfind("stopped ", 0) != 0) {
            pending_ = line;
            return std::nullopt;
        }
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
        return line.substr(8);
    }
    // Runs a step whose n-th file call fails with `error` instead of being made. The call's
    // name and what the step told, or nothing when the step ended before its n-th call.
    std::optional<std::pair<std::string, std::string>> FailAt(int n, int error, const std::string& step)
    {
        Send("fail " + std::to_string(n) + " " + std::to_string(error));
        Answer();
        const std::string told = Do(step);
        const std::string call = Do("failed");
        if (call.empty())
            return std::nullopt;
        return std::pair{call, told};
    }
    // The answer of the step a stop held.
    std::string Resume()
    {
        ::kill(pid_, SIGCONT);
        return Answer();
    }
    bool SetUp() const { return pid_ > 0 && !cannotSetUp_; }

private:
    void Send(const std::string& line) { child::WriteText(out_, line + "\n"); }
    std::string Answer()
    {
        if (pending_) {
            std::string line = *pending_;
            pending_.reset();
            return line;
        }
        std::string line;
        char c = 0;
        while (::read(in_, &c, 1) == 1 && c != '\n')
            line += c;
        if (line == "cannot set up")
            cannotSetUp_ = true;
        return line;
    }

    [[noreturn]] void Serve(bool asPlayer)
    {
        if (asPlayer && !BecomeThePlayer(dir_)) {
            child::WriteText(out_, "cannot set up\n");
            ::_exit(child::ChildCannotSetUp);
        }
        RankingState ranking;
        std::string failedCall;
        SaveResult told;
        bool mayKeepAside = false;
        test::PausedClock clock;
        std::chrono::milliseconds waited{0};
        for (std::string line = Answer(); !line.empty(); line = Answer()) {
            // Each step is one action of the player's: one wait for other copies in all.
            const LockDeadline deadline(clock);
            std::istringstream words(line);
            std::string step;
            words >> step;
            std::string answer = "done";
            if (step == "stop") {
                int n = 0;
                words >> n;
                InterruptAt(n, Stopped, out_);
            } else if (step == "fail") {
                int n = 0, error = 0;
                words >> n >> error;
                InterruptAt(n, FailedWith(error));
            } else if (step == "failed") {
                answer = failedCall;
            } else if (step == "waited") {
                answer = std::to_string(waited.count());
            } else if (step == "told-file") {
                answer = told.File + (told.KeepingAside ? ", keeping aside" : "");
            } else if (step == "may-keep-aside") {
                answer = mayKeepAside ? "yes" : "no";
            } else if (step == "load") {
                const LoadResult load = LoadRanking(dir_, ranking.Table, deadline);
                mayKeepAside = load.MayKeepAside;
                ranking.TableStandsIn = StandsInForTheFiles(load);
                answer = load.Unread.empty() ? "read" : ranking.TableStandsIn ? "stands in" : "refused";
                if (load.StuckJournal)
                    answer += ", journal stuck";
                if (!load.Save.Saved)
                    answer += ", not written: " + load.Save.Reason;
            } else if (step == "game") {
                int level = 0, score = 0;
                std::string name;
                words >> level >> score >> name;
                const FinishedGame game{LevelFromNumber(level).value_or(Level::First), static_cast<int16_t>(score), 0,
                                        0};
                ReadAgainIfStandingIn(dir_, ranking, deadline);
                RecordingViews views(ranking);
                CheckRanking(game, ranking, views);
                if (views.Calls.back() == "ShowRankIn") {
                    ranking.Entry.EntryName = name;
                    told = CommitName(ranking, game.level, dir_, deadline);
                    answer = Told(told);
                } else {
                    answer = "result view";
                }
            } else if (step == "table") {
                answer.clear();
                for (int rank = 0; rank < RankCount; ++rank)
                    answer += std::to_string(ranking.Table.RankScore[0][rank]) + ":" + ranking.Table.RankName[0][rank] +
                              " ";
            } else if (step == "retry") {
                told = SaveNewRows(ranking, dir_, deadline);
                answer = Told(told);
            } else if (step == "reset") {
                told = ResetRanking(dir_, ranking.Table, deadline);
                answer = Told(told);
                ranking.Unsaved.clear();
            }
            if (step != "stop" && step != "fail" && step != "failed")
                failedCall = EndInterruption().value_or("");
            if (step != "waited")
                waited = clock.Waited();
            Send(answer);
        }
        ::_exit(0);
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    bool cannotSetUp_ = false;
    std::optional<std::string> pending_;
};

} // namespace zubi::test
