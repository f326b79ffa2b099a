// main.cpp: the composition root. The program-wide state and the platform are built here; the
// main window's parts are built by MainWindowParts, the one wiring, with the player's ranking.
#include "app/CommandLine.h"
#include "app/MainWindowParts.h"
#include "app/PlayersRanking.h"
#include "assets/WindowIcon.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ranking/RankingState.h"
#include "sound/StrikeChoice.h"
#include "sound/StrikeSound.h"
#include "ui/DisplayCheck.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QMessageBox>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

uint32_t ClockSeed()
{
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The ranking files live in the current directory.
constexpr const char* RankingDirectory = ".";

using PlayersMainWindow = zubi::MainWindowParts<zubi::PlayersRanking>;

// The launcher's refusal, for a player who started it from a menu and has no terminal to read.
int ShowError(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ZUBI叩き"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText); // it names the player's folders, which may hold anything
    box.exec();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const zubi::CommandLine commandLine = zubi::ReadCommandLine(argc, argv);
    switch (commandLine.asks) {
    case zubi::CommandLineAsks::Help:
        std::fputs(zubi::UsageText().c_str(), stdout);
        return 0;
    case zubi::CommandLineAsks::Version:
        std::fputs(zubi::VersionText().c_str(), stdout);
        return 0;
    case zubi::CommandLineAsks::Refused:
        std::fprintf(stderr, "zubi-tataki: %s\nTry 'zubi-tataki --help' for the options.\n",
                     commandLine.text.c_str());
        return zubi::ExitBadCommandLine;
    case zubi::CommandLineAsks::Play:
    case zubi::CommandLineAsks::ShowError:
        break;
    }
    if (!zubi::CheckDisplay(argc, argv))
        return zubi::ExitCannotStart;
    // A file-size limit then fails a ranking save with an error the player is shown,
    // instead of killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The windows are small and repaint a cell or a label at a time; on X11 plain image uploads
    // cost less than shared-memory ones for that. An explicit choice is kept.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    QApplication app(argc, argv);
    QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
    QApplication::setWindowIcon(zubi::assets::WindowIcon());
    QApplication::setDesktopFileName(QStringLiteral("io.github.zubi_tataki")); // the Wayland app id
    if (commandLine.asks == zubi::CommandLineAsks::ShowError)
        return ShowError(commandLine.text);

    zubi::GameState state;
    zubi::RankingState rankingState;
    zubi::SteadyMillisecondClock clock;
    zubi::QtEventStep events(clock);
    zubi::Mt19937Random random(ClockSeed);
    // Opens nothing: the strike's device opens with each game, on a sound thread of its own,
    // through the first of the chosen back ends whose server answers.
    zubi::StrikeSound sound(zubi::ChooseStrikeBackEnds());
    const zubi::ProgramParts program{state, clock, events, random, sound};

    // The splash opens first and nothing else runs; its click loads the main window, whose
    // Load starts the game side (the ranking files are read then) and centres it.
    std::unique_ptr<PlayersMainWindow> mainWindow;
    auto* splash = new zubi::SplashWindow([&] {
        mainWindow = std::make_unique<PlayersMainWindow>(program, rankingState, state, RankingDirectory);
        mainWindow->window.Load();
        mainWindow->window.show();
    });
    splash->show();
    return app.exec();
}
