// GameTick.cpp: the hole animation, the spawn attempt and the countdown of one tick.
#include "core/inside/GameTick.h"

#include "core/Levels.h"
#include "core/inside/NumberRules.h"

#include <string>

namespace zubi {
namespace {

constexpr float BoardSide = BoardSize; // a hole is picked in single precision

void EndGame(Game& game)
{
    GameState& s = game.state;
    // Cleared before the ranking call, which returns only once its window has closed: a press
    // arriving meanwhile finds no running game and counts nothing. The start and level items come
    // back only after that.
    s.Running = false;
    game.ranking.CheckRanking({s.Level, s.Score, s.Clicks, s.Hits});
    game.window.SetCommandEnabled(GameCommand::Start, true);
    game.window.SetCommandEnabled(GameCommand::Pause, false);
    game.window.SetCommandEnabled(GameCommand::LevelMenu, true);
}

// Draw counts matter: a failed chance test draws one value, a taken hole three, a spawn four.
void TrySpawn(Game& game)
{
    GameState& s = game.state;
    const float r1 = game.random.Next();
    const LevelInfo& level = InfoOf(s.Level);
    const float p = static_cast<float>(s.TickNo * SpawnChancePerTick + level.SpawnBonus);
    // At level First the chance climbs from 0.05 at tick 0 to about 0.951 at tick 199; at Top it
    // passes 1 from tick 188, so the test then succeeds for every draw.
    if (!(r1 < p))
        return;
    // A draw stays below 1, so the product stays below 4 and the cast gives 0..3.
    const int column = static_cast<int>(BoardSide * game.random.Next());
    const int row = static_cast<int>(BoardSide * game.random.Next());
    if (s.HoleState[row][column] != HoleEmpty)
        return;
    s.HoleState[row][column] = HoleUp;
    s.HoleFrame[row][column] = 0;
    const float r4 = game.random.Next();
    // Runs from 3 (First, tick 0) to just under 17 (Top, tick 199), so the rounded speed fits its
    // byte.
    const double speed = static_cast<double>(r4) * s.TickNo / TicksPerSpeedStep + BaseSpeed + level.SpeedBonus;
    s.HoleSpeed[row][column] = static_cast<uint8_t>(RoundHalfEven(speed));
    s.HoleCharge[row][column] = 0;
    ++s.ActiveHoles;
}

} // namespace

void AdvanceHoles(Game& game)
{
    GameState& s = game.state;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            if (s.HoleState[row][column] == HoleEmpty)
                continue;
            s.HoleCharge[row][column] += s.HoleSpeed[row][column];
            // Speed 3 charges 3, 6, 9, 12 and moves on at the fourth tick; the excess is dropped,
            // and from speed 11 up a frame lasts one tick.
            if (s.HoleCharge[row][column] > ChargeThreshold) {
                ++s.HoleFrame[row][column];
                s.HoleCharge[row][column] = 0;
                const uint8_t frame = s.HoleFrame[row][column];
                if (frame == RisenGoneFrame || frame == StruckGoneFrame) {
                    game.board.EraseHole(column, row);
                    s.HoleState[row][column] = HoleEmpty;
                    --s.ActiveHoles;
                } else {
                    game.board.DrawHole(column, row, frame);
                }
            } else {
                game.board.DrawHole(column, row, s.HoleFrame[row][column]);
            }
        }
    }
    game.board.PresentBoard();
}

void GameTick(Game& game)
{
    GameState& s = game.state;
    AdvanceHoles(game);
    // TickNo stays at 200 from here on: later ticks only play out the creatures still showing, and
    // the game ends once none is left.
    if (s.TickNo == TicksPerGame) {
        if (s.ActiveHoles == 0)
            EndGame(game);
        return;
    }
    TrySpawn(game);
    ++s.TickNo;
    game.window.SetPanelText(PanelText::TimeLeft, std::to_string(TicksPerGame - s.TickNo));
    if (s.TickNo == TicksPerGame)
        ShowTimeOut(game);
}

void ShowScore(Game& game)
{
    game.window.SetPanelText(PanelText::Score, std::to_string(game.state.Score));
}

void ShowTimeOut(Game& game)
{
    game.window.SetPanelTextVisible(PanelText::TimeOutNotice, true);
}

} // namespace zubi
