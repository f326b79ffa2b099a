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
    FakeWindow()
    {
        // The main window's state at load.
        text[PanelText::TimeLeft] = "200";
        text[PanelText::Score] = "0";
        text[PanelText::TimeOutNotice] = "Time Out";
        text[PanelText::LevelName] = "初級";
        visible[PanelText::TimeOutNotice] = false;
        // Indexing creates the entry with both flags true, so Pause starts visible but disabled,
        // and Resume enabled but hidden.
        menu[GameCommand::Pause].enabled = false;
        menu[GameCommand::Resume].visible = false;
        levelChecked[1] = true;
    }
    void SetPanelText(PanelText label, const std::string& utf8) override
    {
        text[label] = utf8;
        // Counts a write even when the text stays the same; the constructor's direct assignments
        // are not counted.
        ++textWrites[label];
    }
    void SetPanelTextVisible(PanelText label, bool v) override { visible[label] = v; }
    void SetCommandEnabled(GameCommand item, bool v) override { menu[item].enabled = v; }
    void SetCommandVisible(GameCommand item, bool v) override { menu[item].visible = v; }
    void SetLevelChecked(int level, bool v) override { levelChecked[level] = v; }

    std::map<PanelText, std::string> text;
    std::map<PanelText, int> textWrites;
    // Score has no entry at load, so indexing it gives false although nothing hid it.
    std::map<PanelText, bool> visible;
    std::map<GameCommand, FakeMenuState> menu;
    std::map<int, bool> levelChecked; // by level
};

} // namespace zubi::test
