// FakeWindow.h: keeps the labels and menu states the core sets, as a window would show them.
#pragma once

#include "core/Ports.h"

#include <map>
#include <string>

namespace zubi::test {

struct FakeMenuState {
    bool enabled = true;
    bool visible = true;
};

class FakeWindow final : public MainWindowControls {
public:
    FakeWindow()
    {
        // The main window's state at load.
        text[PanelLabel::Label4] = "200";
        text[PanelLabel::Label5] = "0";
        text[PanelLabel::Label7] = "Time Out";
        text[PanelLabel::Label9] = "初級";
        visible[PanelLabel::Label7] = false;
        menu[MenuItem::M_Game_Stop].enabled = false;
        menu[MenuItem::M_Game_Restart].visible = false;
        levelChecked[1] = true;
    }
    void SetLabelText(PanelLabel label, const std::string& utf8) override
    {
        text[label] = utf8;
        ++textWrites[label];
    }
    void SetLabelVisible(PanelLabel label, bool v) override { visible[label] = v; }
    void SetMenuEnabled(MenuItem item, bool v) override { menu[item].enabled = v; }
    void SetMenuVisible(MenuItem item, bool v) override { menu[item].visible = v; }
    void SetLevelChecked(int level, bool v) override { levelChecked[level] = v; }

    std::map<PanelLabel, std::string> text;
    std::map<PanelLabel, int> textWrites;
    std::map<PanelLabel, bool> visible;
    std::map<MenuItem, FakeMenuState> menu;
    std::map<int, bool> levelChecked; // by level
};

} // namespace zubi::test
