// TestGame.h: a fresh game state wired to recording fakes, with helpers to set up a board.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "tests/fakes/FakeBoard.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/FakeWindow.h"

#include <ostream>
#include <string>

namespace zubi {

// Failures name the phase instead of dumping its bytes.
inline void PrintTo(GamePhase phase, std::ostream* out)
{
    static const char* const names[] = {"Idle", "Running", "TimeOut", "Paused", "Ranking", "Over"};
    *out << names[static_cast<int>(phase)];
}

inline void PrintTo(Level level, std::ostream* out)
{
    *out << InfoOf(level).EnglishName;
}

} // namespace zubi

namespace zubi::test {

// A board as four rows of four characters: '.' empty, '1' up, '2' struck; all frames 0.
inline void SetBoard(GameState& state, const std::string& rows)
{
    int cell = 0;
    state.ActiveHoles = 0;
    for (char c : rows) {
        if (c == '\n')
            continue;
        const int row = cell / 4, column = cell % 4;
        state.HoleState[row][column] = c == '.' ? 0 : static_cast<uint8_t>(c - '0');
        state.HoleFrame[row][column] = c == '2' ? 6 : 0;
        state.ActiveHoles += c != '.';
        ++cell;
    }
}

struct TestGame {
    GameState state;
    FakeBoard board;
    FakeWindow window;
    FakeClock clock;
    FakeEvents events{clock};
    ScriptedRandom random;
    FakeRanking ranking;
    FakeSound sound;
    Game game{state, board, window, clock, events, random, ranking, sound};
    GameControl control{game};

    void SetBoard(const std::string& rows) { test::SetBoard(state, rows); }
};

} // namespace zubi::test
