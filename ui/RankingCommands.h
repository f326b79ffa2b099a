// RankingCommands.h: what the main window asks of the ranking besides the game's hooks.
#pragma once

#include "core/GameState.h"
#include "core/Ports.h"

#include <functional>
#include <memory>

class QWidget;

namespace zubi {

class RankingCommands : public RankingHooks {
public:
    // The ranking menu: the table of level 1..3, modal.
    virtual void ShowRanking(int level) = 0;
    // The data menu's reset, at any time, also during a game.
    virtual void ResetFromMenu() = 0;
};

// Made by the main window at its load, so that the ranking window has it as its parent.
using RankingFactory = std::function<std::unique_ptr<RankingCommands>(const GameState&, QWidget* parent)>;

} // namespace zubi
