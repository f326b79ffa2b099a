// MainWindow.h: the game's main window: the board, the side panel and the menus.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "ui/BoardRender.h"

#include <QMainWindow>

#include <map>
#include <optional>
#include <vector>

class QAction;
class QLabel;

namespace zubi {

class SurfaceView;

class MainWindow final : public QMainWindow, public GameWindow {
public:
    // The layout and the menus in their states at load; the board shows `board`'s visible surface.
    explicit MainWindow(BoardRender& board);
    ~MainWindow() override;

    // Routes every menu command but About, the board's presses and the close to the game
    // control, once and before Load; the window keeps the reference.
    void Connect(GameControl& control);

    // Load: the game side's start-up, then centring on the screen.
    void Load();

    void SetPanelText(PanelText label, const std::string& utf8) override;
    void SetPanelTextVisible(PanelText label, bool visible) override;
    void SetCommandEnabled(GameCommand item, bool enabled) override;
    void SetCommandVisible(GameCommand item, bool visible) override;
    void SetLevelChecked(Level level, bool checked) override;

    QWidget* BoardView() const;
    QLabel* Label(PanelText label) const { return labels_.at(label); }
    QAction* Action(GameCommand item) const { return actions_.at(item); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanel(QWidget* client);
    void BuildMenus();
    void CenterOnScreen();
    void ShowAbout();

    GameControl* control_ = nullptr; // set by Connect
    SurfaceView* boardView_ = nullptr;
    std::map<PanelText, QLabel*> labels_;
    std::map<GameCommand, QAction*> actions_;
    std::vector<QAction*> levelActions_; // by LevelIndex
    std::vector<QAction*> rankActions_;  // by LevelIndex
    QAction* quit_ = nullptr;
    QAction* reset_ = nullptr;
};

} // namespace zubi
