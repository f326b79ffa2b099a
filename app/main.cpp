// main.cpp: the composition root. Every part of the game is built here and handed the
// references it needs; nothing else builds a part.
#include "assets/AssetPaths.h"
#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingFrontEnd.h"
#include "ranking/window/RankingWindowViews.h"
#include "sound/StrikeChoice.h"
#include "sound/StrikeSound.h"
#include "ui/BoardRender.h"
#include "ui/DisplayCheck.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

uint32_t ClockSeed()
{
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The ranking files live in the current directory.
constexpr const char* RankingDirectory = ".";

// The program-wide state and the platform, built before the splash opens; they only hold
// values until the main window's parts use them.
struct ProgramParts {
    zubi::GameState& state;
    zubi::RankingState& ranking;
    zubi::MillisecondClock& clock;
    zubi::EventStep& events;
    zubi::RandomSource& random;
    zubi::EffectPlayer& sound;
};

// The parts that live with the main window, built when the splash is clicked, each from the
// ones above it: the board and the window; the ranking, whose windows are modal over the main
// window; the game, which draws on the board, writes into the window and asks the ranking;
// and the game control. Then the window's menus and board are connected to them.
struct MainWindowParts {
    explicit MainWindowParts(const ProgramParts& p)
        : board(p.state, zubi::LoadSpriteSheet()), window(board),
          rankingViews(p.ranking, p.state, RankingDirectory, &window),
          ranking(p.ranking, p.state, rankingViews, RankingDirectory, &window),
          game{p.state, board, window, p.clock, p.events, p.random, ranking, p.sound}, control(game)
    {
        window.Connect(control, game,
                       {[this](int level) { ranking.ShowRanking(level); }, [this] { ranking.ResetFromMenu(); }});
    }

    zubi::BoardRender board;
    zubi::MainWindow window;
    zubi::RankingWindowViews rankingViews;
    zubi::RankingFrontEnd ranking;
    zubi::Game game;
    zubi::GameControl control;
};

} // namespace

int main(int argc, char* argv[])
{
    if (!zubi::CheckDisplay(argc, argv))
        return 1;
    // A file-size limit then fails a ranking save with an error the player is shown,
    // instead of killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The windows are small and repaint a cell or a label at a time; on X11 plain image uploads
    // cost less than shared-memory ones for that. An explicit choice is kept.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    QApplication app(argc, argv);
    QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
    QIcon icon;
    icon.addFile(QString::fromLatin1(zubi::assets::Icon16), QSize(16, 16));
    icon.addFile(QString::fromLatin1(zubi::assets::Icon32), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    zubi::GameState state;
    zubi::RankingState rankingState;
    zubi::SteadyMillisecondClock clock;
    zubi::QtEventStep events(clock);
    zubi::Mt19937Random random(ClockSeed);
    // Opens nothing: the strike's device opens with each game, on a sound thread of its own,
    // through the first of the chosen back ends whose server answers.
    zubi::StrikeSound sound(zubi::ChooseStrikeBackEnds());
    const ProgramParts program{state, rankingState, clock, events, random, sound};

    // The splash opens first and nothing else runs; its click loads the main window, whose
    // Load starts the game side (the ranking files are read then) and centres it.
    std::unique_ptr<MainWindowParts> form1;
    auto* splash = new zubi::SplashWindow([&] {
        form1 = std::make_unique<MainWindowParts>(program);
        form1->window.Load();
        form1->window.show();
    });
    splash->show();
    return app.exec();
}
