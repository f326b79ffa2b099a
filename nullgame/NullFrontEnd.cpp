// NullFrontEnd.cpp: the printing ports.
#include "nullgame/NullFrontEnd.h"

#include <cstdio>
#include <utility>

namespace zubi::nullgame {
namespace {

// Answers the game's calls to its display, window, sound and event step with lines of text and a
// clock that jumps. Trace is where they meet: PresentBoard gives it a tick's picture, which it
// holds back until the next line, so that the countdown can join it. ScriptedEvents::Pass compares
// the board's count of presents with the script's ticks, and either delivers the steps that are
// due or moves the clock on.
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

} // namespace

void Trace::Print(uint32_t time, const std::string& text)
{
    char stamp[16];
    // The largest uint32_t has 10 digits; with the blank and the closing zero that makes 12 of the
    // 16 characters.
    std::snprintf(stamp, sizeof stamp, "%7u ", static_cast<unsigned>(time));
    out_ << stamp << text << '\n';
}

void Trace::Line(const std::string& text)
{
    // The held tick happened before this text, so it goes out first, under its own time.
    Flush();
    if (!ended_)
        Print(now_, text);
}

// Prints even after End, which silences Line. Nothing is held by then: the "process ended" line
// has already flushed it.
void Trace::Unplayed(const std::string& text)
{
    Print(now_, text);
}

void Trace::Tick(int tick, const std::string& board)
{
    Flush();
    if (ended_)
        return;
    // Keeps the time of the present, as the clock may have moved on when the line is printed.
    pending_ = PendingTick{now_, tick, board, {}};
}

void Trace::TimeLeft(const std::string& text)
{
    // Only the first countdown after a present joins the tick; a second one gets a label line of
    // its own.
    if (pending_ && pending_->timeLeft.empty())
        pending_->timeLeft = text;
    else
        Line("label time left \"" + text + "\"");
}

void Trace::Flush()
{
    if (pending_) {
        // Empties the slot while taking the line out, so that a tick is printed once.
        const PendingTick t = *std::exchange(pending_, std::nullopt);
        Print(t.time, "tick " + std::to_string(t.tick) + " " + t.board + (t.timeLeft.empty() ? "" : " time " + t.timeLeft));
    }
    out_.flush();
}

void PrintingBoard::DrawEmptyBoard()
{
    for (auto& row : cells_)
        for (char& cell : row)
            cell = '.';
    // The script's ticks count from the start of a game, and Pass measures them against this
    // number.
    presents_ = 0;
    trace_.Line("board empty");
}

void PrintingBoard::DrawHole(int column, int row, uint8_t frame)
{
    // One character a cell keeps the picture's columns straight: frame 3 shows as '3'.
    cells_[row][column] = static_cast<char>('0' + frame);
    lastColumn = column;
    lastRow = row;
    ++draws;
}

void PrintingBoard::EraseHole(int column, int row)
{
    cells_[row][column] = '.'; // shown at once, and so at the latest by the tick's present
}

void PrintingBoard::PresentBoard()
{
    trace_.Tick(++presents_, Picture());
}

std::string PrintingBoard::Picture() const
{
    std::string picture;
    for (int row = 0; row < 4; ++row) {
        if (row > 0)
            picture += '|';
        picture.append(cells_[row], 4);
    }
    return picture;
}

void PrintingWindow::SetPanelText(PanelText text, const std::string& utf8)
{
    if (text == PanelText::TimeLeft) {
        trace_.TimeLeft(utf8);
        return;
    }
    if (text == PanelText::Score) {
        // Remembered and counted even when quiet, because Player::Press compares both before and
        // after to word its own line.
        score = utf8;
        ++scoreWrites;
        if (quietScore)
            return;
    }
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

void PrintingWindow::SetLevelChecked(Level level, bool checked)
{
    trace_.Line("menu level " + std::to_string(LevelNumber(level)) + (checked ? " checked" : " unchecked"));
}

void PrintingSound::PlayEffect(SoundEffect effect)
{
    ++strikes;
    if (!quietStrike)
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

void ScriptedEvents::RunPendingEvents()
{
    Pass(0);
}

void ScriptedEvents::WaitForEvents(uint32_t deadline)
{
    // The signed difference survives the clock's wrap: from 4294967290 to a deadline of 4 it is
    // 10. A deadline of 100 at 120 gives -20, and so no wait.
    const auto ahead = static_cast<int32_t>(deadline - clock_.now);
    Pass(ahead > 0 ? static_cast<uint32_t>(ahead) : 0);
}

void ScriptedEvents::Pass(uint32_t waitMs)
{
    // The steps of the ticks run so far, in the order written; a step at the menu holds back
    // what follows it until the loop has returned.
    bool delivered = false;
    while (!steps_.empty() && steps_.front().tick && *steps_.front().tick <= board_.Ticks()) {
        // Copied and taken off the queue before it runs, since delivering it may take further
        // steps from the same queue or throw ProcessEnded.
        const ScriptStep step = steps_.front();
        steps_.pop_front();
        delivered = true;
        if (deliver)
            deliver(step);
    }
    if (!delivered)
        clock_.now += waitMs; // nothing came: the wait runs to its end
}

void ScriptedEvents::EndProcess()
{
    // This line must come before End, which would swallow it.
    trace_.Line("process ended");
    trace_.End();
    throw ProcessEnded{};
}

} // namespace zubi::nullgame
