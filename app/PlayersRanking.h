// PlayersRanking.h: the ranking the player gets, as the main window's parts hold it: the
// ranking window's views and the front end over the ranking files.
#pragma once

#include "core/GameState.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingFrontEnd.h"
#include "ranking/window/RankingWindowViews.h"

#include <QWidget>

#include <filesystem>

namespace zubi {

struct PlayersRanking {
    // The files live in `directory`; warnings and the ranking window are modal over `owner`.
    // The ranking reads nothing of the game's state: a finished game comes as a value.
    PlayersRanking(QWidget* owner, RankingState& ranking, const GameState& /*state*/,
                   const std::filesystem::path& directory)
        : views(ranking, directory, owner), frontEnd(ranking, views, directory, owner)
    {
    }

    RankingHooks& Hooks() { return frontEnd; }

    RankingWindowViews views;
    RankingFrontEnd frontEnd;
};

} // namespace zubi
