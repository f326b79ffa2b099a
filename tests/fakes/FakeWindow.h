// FakeWindow.h: keeps the labels and menu states the core sets, as a window would show them.
#pragma once

#include "core/Ports.h"

#include <map>
#include <string>

namespace zubi::test {

// Mirrors a window's labels and menu in maps that the setters overwrite, so a test reads the
// latest state, not a history; only label texts also keep a count of their writes.
struct FakeMenuState {
    bool enabled = true;
    bool visible = true;
};

class FakeWindow final : public GameWindow {
public:
    // The main window's state at load. The texts are made in place: GCC 12 at -O3 gives a false
    // -Wrestrict warning from inside std::string on assigning them.
    FakeWindow()
        : text{{PanelText::TimeLeft, "200"},
               {PanelText::Score, "0"},
               {PanelText::TimeOutNotice, "Time Out"},
               {PanelText::LevelName, "初級"}}
    {
        visible[PanelText::TimeOutNotice] = false;
        menu[GameCommand::Pause].enabled = false;
        menu[GameCommand::Resume].visible = false;
        levelChecked[Level::First] = true;
    }
    void SetPanelText(PanelText label, const std::string& utf8) override
    {
        text[label] = utf8;
        ++textWrites[label];
    }
    void SetPanelTextVisible(PanelText label, bool v) override { visible[label] = v; }
    void SetCommandEnabled(GameCommand item, bool v) override { menu[item].enabled = v; }
    void SetCommandVisible(GameCommand item, bool v) override { menu[item].visible = v; }
    void SetLevelChecked(Level level, bool v) override { levelChecked[level] = v; }

    std::map<PanelText, std::string> text;
    std::map<PanelText, int> textWrites;
    std::map<PanelText, bool> visible;
    std::map<GameCommand, FakeMenuState> menu;
    std::map<Level, bool> levelChecked;
};

} // namespace zubi::test
