// RankingCommands.h: what the main window asks of the ranking besides the game's hooks.
#pragma once

#include "core/Ports.h"

namespace zubi {

class RankingCommands : public RankingHooks {
public:
    // The ranking menu: the table of level 1..3, modal.
    virtual void ShowRanking(int level) = 0;
    // The data menu's reset, at any time, also during a game.
    virtual void ResetFromMenu() = 0;
};

} // namespace zubi
