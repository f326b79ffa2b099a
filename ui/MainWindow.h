// MainWindow.h: Form1, the game's window: the board, the side panel and the menus.
#pragma once

#include "core/Game.h"
#include "core/GameControl.h"
#include "core/RankingCommands.h"
#include "ui/BoardRender.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;

namespace zubi {

class SurfaceView;

// Made by the main window at its load, so that the ranking window has it as its parent.
using RankingFactory = std::function<std::unique_ptr<RankingCommands>(const GameState&, QWidget* parent)>;

// The platform pieces the window wires into the game core; main owns them.
struct MainWindowPorts {
    GameState& state;
    MillisecondClock& clock;
    EventStep& events;
    RandomSource& random;
    EffectPlayer& sound;
    RankingFactory ranking; // required
};

class MainWindow final : public QMainWindow, public GameWindow {
public:
    explicit MainWindow(MainWindowPorts ports);
    ~MainWindow() override;

    // Load: the game side's start-up, then centring on the screen.
    void Load();

    void SetPanelText(PanelText label, const std::string& utf8) override;
    void SetPanelTextVisible(PanelText label, bool visible) override;
    void SetCommandEnabled(GameCommand item, bool enabled) override;
    void SetCommandVisible(GameCommand item, bool visible) override;
    void SetLevelChecked(int level, bool checked) override;

    GameControl& Control() { return control_; }
    BoardRender& Board() { return board_; }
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

    MainWindowPorts ports_;
    BoardRender board_;
    std::unique_ptr<RankingCommands> ranking_;
    Game game_;
    GameControl control_;
    SurfaceView* boardView_ = nullptr;
    std::map<PanelText, QLabel*> labels_;
    std::map<GameCommand, QAction*> actions_;
    std::vector<QAction*> levelActions_; // by level − 1
};

} // namespace zubi
