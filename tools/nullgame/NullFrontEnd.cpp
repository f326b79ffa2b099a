// NullFrontEnd.cpp: the printing ports.
#include "tools/nullgame/NullFrontEnd.h"

#include "core/GameState.h"
#include "core/Levels.h"
#include "ranking/CheckRanking.h"
#include "ranking/HitRate.h"
#include "ranking/Letters.h"
#include "ranking/RankGrade.h"

#include <cstdio>
#include <cstdlib>

namespace zubi::nullgame {
namespace {

// Turns calls on the game's ports into lines of a trace and lets simulated time pass without real
// waiting. The board, window and sound classes just word a line and hand it to the shared Trace,
// which puts the clock's reading in front. The ranking keeps its table in memory, and its views
// return at once. ScriptedEvents moves things along: a call either delivers the steps that are due
// or advances the clock and counts a tick, which makes later steps due.
const char* Name(PanelText text)
{
    switch (text) {
    case PanelText::TimeLeft: return "time left";
    case PanelText::Score: return "score";
    case PanelText::TimeOutNotice: return "time-out notice";
    case PanelText::LevelName: return "level name";
    }
    return "?";
}

const char* Name(GameCommand command)
{
    switch (command) {
    case GameCommand::Start: return "start";
    case GameCommand::LevelMenu: return "level menu";
    case GameCommand::Pause: return "pause";
    case GameCommand::Resume: return "resume";
    }
    return "?";
}

std::string Cell(int column, int row)
{
    return std::to_string(column) + "," + std::to_string(row);
}

} // namespace

void Trace::Line(const std::string& text)
{
    char time[16];
    // now_ refers to the clock's own field, so each line shows the time at the moment it is
    // printed. A 32-bit reading has at most 10 digits; with the blank and the closing zero that
    // takes 12 of the 16 bytes.
    std::snprintf(time, sizeof time, "%7u ", static_cast<unsigned>(now_));
    out_ << time << text << '\n';
}

void PrintingBoard::DrawEmptyBoard()
{
    trace_.Line("board empty");
}

void PrintingBoard::DrawHole(int column, int row, uint8_t frame)
{
    trace_.Line("board draw " + Cell(column, row) + " frame " + std::to_string(frame));
}

void PrintingBoard::EraseHole(int column, int row)
{
    trace_.Line("board erase " + Cell(column, row));
}

void PrintingBoard::PresentBoard()
{
    trace_.Line("board present");
}

void PrintingWindow::SetPanelText(PanelText text, const std::string& utf8)
{
    trace_.Line(std::string("label ") + Name(text) + " \"" + utf8 + "\"");
}

void PrintingWindow::SetPanelTextVisible(PanelText text, bool visible)
{
    trace_.Line(std::string("label ") + Name(text) + (visible ? " shown" : " hidden"));
}

void PrintingWindow::SetCommandEnabled(GameCommand command, bool enabled)
{
    trace_.Line(std::string("menu ") + Name(command) + (enabled ? " enabled" : " disabled"));
}

void PrintingWindow::SetCommandVisible(GameCommand command, bool visible)
{
    trace_.Line(std::string("menu ") + Name(command) + (visible ? " shown" : " hidden"));
}

void PrintingWindow::SetLevelChecked(int level, bool checked)
{
    trace_.Line("menu level " + std::to_string(level) + (checked ? " checked" : " unchecked"));
}

void PrintingSound::PlayEffect(SoundEffect effect)
{
    trace_.Line(effect == SoundEffect::Strike ? "sound strike" : "sound (no such effect)");
}

void PrintingSound::OpenForGame()
{
    trace_.Line("sound ready for a game");
}

void PrintingSound::CloseAfterGame()
{
    trace_.Line("sound may rest");
}

void StandInRanking::BuildLetters()
{
    // The zubi:: prefix is needed because the member of the same name hides the free function
    // inside this class.
    zubi::BuildLetters(ranking_.Letters);
    std::string all;
    for (const std::string& letter : ranking_.Letters)
        all += letter;
    trace_.Line("ranking letters " + all);
}

void StandInRanking::LoadRanking()
{
    ranking_.Table = DefaultTable();
    trace_.Line("ranking load: no files here, the default table");
}

void StandInRanking::CheckRanking(const FinishedGame& game)
{
    // The object passes itself along as well; its private base RankingViews can be converted to
    // only from within the class, as here.
    zubi::CheckRanking(game, ranking_, *this);
}

void StandInRanking::ShowRanking(Level level)
{
    trace_.Line(std::string("ranking menu view of ") + InfoOf(level).Name + "; closed");
}

void StandInRanking::ResetRanking()
{
    ranking_.Table = DefaultTable();
    ranking_.Unsaved.clear();
    trace_.Line("ranking reset: the default table");
}

std::string StandInRanking::Shown(const RankingTable& table, const FinishedGame& game)
{
    std::string shown = std::string(InfoOf(game.level).Name) + ", hit rate " + std::to_string(HitRate(game)) + "%:";
    // Each row as rank, grade, score and name, appended word by word.
    const std::size_t index = LevelIndex(game.level);
    // Ranks count from 0 in the tables and from 1 in the text. Each word brings its own leading
    // blank, and the comma follows every row but the last.
    for (int rank = 0; rank < RankCount; ++rank) {
        const int16_t score = table.RankScore[index][rank];
        for (const std::string& word : {std::to_string(rank + 1), RankGrade(score, game.level), std::to_string(score),
                                        table.RankName[index][rank]}) {
            shown.push_back(' ');
            shown.append(word);
        }
        if (rank + 1 < RankCount)
            shown.push_back(',');
    }
    return shown;
}

void StandInRanking::ShowResult(const FinishedGame& game)
{
    trace_.Line("ranking result view of " + Shown(ranking_.Table, game) + "; closed");
}

void StandInRanking::ShowRankIn(const FinishedGame& game)
{
    trace_.Line("ranking rank-in view at rank " + std::to_string(ranking_.Entry.EntryRank + 1) + " of " +
                Shown(ranking_.Table, game) + "; closed without a name");
}

void ScriptedEvents::RunPendingEvents(uint32_t waitMs)
{
    // The steps of the ticks run so far, in the order written; a resume after the loop
    // holds back what follows it until the game is resumed.
    bool delivered = false;
    // With ticks_ at 12 and steps at ticks 12, 12 and 40 in the queue, the first two run in this
    // call and the third stays. Only the front is looked at, so the order written is kept.
    while (!steps_.empty() && steps_.front().kind != StepKind::ResumeAfterLoop && steps_.front().tick <= ticks_) {
        // The step is copied and removed before it runs: the copy outlives the popped element, and
        // a nested call made from deliver would not find the same step again.
        const ScriptStep step = steps_.front();
        steps_.pop_front();
        trace_.Line("> " + step.text);
        delivered = true;
        if (deliver)
            deliver(step);
    }
    // After a delivery the clock stands still and no tick is counted, so the caller can act on
    // what the step changed before time moves on. A wait of 0 likewise counts as no tick.
    if (delivered || waitMs == 0)
        return;
    // Nothing came: the wait runs to its end, and the loop's next pass ticks.
    clock_.now += waitMs;
    // The count rises at the end of a full wait, so a step for tick 12 comes in the call after the
    // twelfth such wait, and a step for tick 0 in the very first call.
    ++ticks_;
}

void ScriptedEvents::EndProcess()
{
    // std::exit does not unwind the stack, so the trace is flushed by hand first. Play's closing
    // lines are not reached this way, and steps still in the queue go unreported.
    trace_.Line("process ended");
    trace_.Flush();
    std::exit(0);
}

} // namespace zubi::nullgame
