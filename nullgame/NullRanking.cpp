// NullRanking.cpp: every call the null front end makes into the ranking rules and files.
#include "nullgame/NullRanking.h"

#include "ranking/CheckRanking.h"
#include "ranking/HitRate.h"
#include "ranking/Letters.h"
#include "ranking/NameEntry.h"
#include "ranking/store/SaveNewRows.h"
#include "ranking/store/RankFiles.h"
#include "ranking/RankGrade.h"

namespace zubi::nullgame {
namespace {

// Applies the ranking rules to the files of one folder and plays the ranking window from the
// script, telling the trace what came of it. CheckRanking passes this object to the rules as their
// views, through which ShowResult and ShowRankIn are reached; ShowRanking opens the menu's view.
// All three print the table and leave the rest to RunWindow, which takes its steps from the queue
// the event step also reads. OK in the rank-in view goes on to Commit, which saves the name and
// has the files read back.
std::string Saved(const SaveResult& result)
{
    if (result.Saved)
        return "saved";
    return "not saved: " + result.File + ": " + result.Reason;
}

} // namespace

void NullRanking::BuildLetters()
{
    // The zubi:: is needed here and in the calls like it: inside the class the plain name finds
    // the member, which hides the function of the rules.
    zubi::BuildLetters(ranking_.Letters);
    std::string all;
    for (const std::string& letter : ranking_.Letters)
        all += letter;
    trace_.Line("ranking letters " + all);
}

void NullRanking::LoadRanking()
{
    const LoadResult result = zubi::LoadRanking(directory_, ranking_.Table);
    ranking_.TableStandsIn = StandsInForTheFiles(result);
    std::string said = result.WasReset ? "no files: the default table, " + Saved(result.Save) : "read from the files";
    // Files that could not be read are added to the same line, each with its reason, so a load
    // stays one line of the trace.
    for (const UnreadFile& file : result.Unread)
        said += "; could not read " + file.File + ": " + file.Reason;
    trace_.Line("ranking load: " + said);
}

void NullRanking::CheckRanking(const FinishedGame& game)
{
    // Kept before the rules run, because they may open the rank-in view at once, and Commit takes
    // the level from here.
    game_ = game;
    zubi::CheckRanking(game, ranking_, *this);
}

void NullRanking::ShowRanking(Level level)
{
    trace_.Line(std::string("ranking menu view of ") + Table(level, ranking_.Table));
    RunWindow("menu view", false);
}

void NullRanking::ResetRanking()
{
    const SaveResult reset = zubi::ResetRanking(directory_, ranking_.Table);
    ranking_.Unsaved.clear();
    // After a failed save the flag keeps its value, since the default table has not reached the
    // files.
    if (reset.Saved)
        ranking_.TableStandsIn = false;
    trace_.Line("ranking reset: every level back to the default table, " + Saved(reset));
}

void NullRanking::ShowResult(const FinishedGame& game)
{
    trace_.Line("ranking result view, hit rate " + std::to_string(HitRate(game)) + "%, of " +
                Table(game.level, ranking_.Table));
    RunWindow("result view", false);
}

void NullRanking::ShowRankIn(const FinishedGame& game)
{
    // EntryRank counts from 0, so an entry at 0 is announced as rank 1.
    trace_.Line("ranking rank-in view at rank " + std::to_string(ranking_.Entry.EntryRank + 1) + ", hit rate " +
                std::to_string(HitRate(game)) + "%, of " + Table(game.level, ranking_.Table));
    RunWindow("rank-in view", true);
}

void NullRanking::RunWindow(const char* view, bool rankIn)
{
    // A step with a tick or for the main window stays in the queue for its own reader; it only
    // ends the loop, as an empty queue does.
    while (!steps_.empty() && !steps_.front().tick && steps_.front().InRankingWindow()) {
        const ScriptStep step = steps_.front();
        steps_.pop_front();
        trace_.Line("> " + step.text);
        const bool grid = step.kind == StepKind::Spell || step.kind == StepKind::TakeBack;
        // The step is used up and reported, but the window stays open for the next one.
        if (grid && !rankIn) {
            trace_.Line(std::string("not played: the ") + view + " has no letter grid");
        } else if (step.kind == StepKind::Spell) {
            Spell(step);
        } else if (step.kind == StepKind::TakeBack) {
            GridClick(ranking_.Entry, ranking_.Letters, MouseButton::Right, 0, 0);
            trace_.Line("ranking name \"" + ranking_.Entry.EntryName + "\"");
        } else if (step.kind == StepKind::Ok && rankIn) {
            Commit();
            return;
        } else {
            // OK of a view without a name, or Escape: as the close box.
            trace_.Line(std::string("ranking ") + view + " closed" + (rankIn ? " without a name" : ""));
            return;
        }
    }
    // Reached only when no OK or Escape closed the window, for both of those return from inside
    // the loop.
    trace_.Line(std::string("ranking ") + view + " closed by its close box" + (rankIn ? ", without a name" : ""));
}

void NullRanking::Spell(const ScriptStep& step)
{
    // Each letter where the grid shows it: a left click in the middle of its cell.
    for (char c : step.letters) {
        int index = -1;
        for (int i = 0; i < LetterCount && index < 0; ++i)
            if (ranking_.Letters[i] == std::string(1, c))
                index = i;
        // A character without a cell is passed over and the rest are still clicked, so the name
        // may come out shorter than the word in the script.
        if (index < 0) {
            trace_.Line(std::string("'") + c + "' is not on the letter grid: not clicked");
            continue;
        }
        // The remainder gives the column, the quotient the row, and half a cell leads to the
        // middle. If there were 10 columns of 20-pixel cells, index 23 would be column 3, row 2,
        // clicked at (70, 50).
        const float x = static_cast<float>((index % LetterColumns) * LetterCellSize + LetterCellSize / 2);
        const float y = static_cast<float>((index / LetterColumns) * LetterCellSize + LetterCellSize / 2);
        GridClick(ranking_.Entry, ranking_.Letters, MouseButton::Left, x, y);
    }
    trace_.Line("ranking name \"" + ranking_.Entry.EntryName + "\"");
}

void NullRanking::Commit()
{
    const SaveResult saved = CommitName(ranking_, game_.level, directory_);
    trace_.Line("ranking name \"" + ranking_.Entry.EntryName + "\" written at rank " +
                std::to_string(ranking_.Entry.EntryRank + 1) + ", " + Saved(saved));
    // Runs whether or not the save succeeded, so the trace shows the files themselves beside the
    // claim about them.
    SayFiles(game_.level);
}

void NullRanking::SayFiles(Level level)
{
    // A table of its own, so that reading back leaves the one in ranking_ untouched.
    RankingTable files;
    const LoadResult read = zubi::LoadRanking(directory_, files);
    // A load that was reset has filled in the default table, which must not be passed off as what
    // the files hold.
    if (!read.Unread.empty() || read.WasReset) {
        trace_.Line("ranking files: could not be read back");
        return;
    }
    trace_.Line("ranking files hold " + Table(level, files));
}

std::string NullRanking::Table(Level level, const RankingTable& table) const
{
    std::string shown = InfoOf(level).Name + std::string(":");
    const size_t index = LevelIndex(level);
    // Appended word by word: GCC 12 warns falsely (-Wrestrict) on a literal joined to a new string.
    for (int rank = 0; rank < RankCount; ++rank) {
        const int16_t score = table.RankScore[index][rank];
        for (const std::string& word : {std::to_string(rank + 1), RankGrade(score, level),
                                        std::to_string(score), table.RankName[index][rank]}) {
            // A blank goes before each word and a comma after each rank but the last, giving the
            // level's name and then " 1 grade score name, 2 grade score name".
            shown.push_back(' ');
            shown.append(word);
        }
        if (rank + 1 < RankCount)
            shown.push_back(',');
    }
    return shown;
}

} // namespace zubi::nullgame
