// main.cpp: builds the real clock, random source, sound and ranking, and opens the splash.
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ranking/window/RankingFrontEnd.h"
#include "sound/SdlAudioSystem.h"
#include "sound/SoundEffects.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// The ranking with its files in the current directory, as the main window's menus use it.
class CurrentDirectoryRanking final : public zubi::RankingCommands {
public:
    CurrentDirectoryRanking(const zubi::GameState& state, QWidget* parent) : ranking_(state, parent, ".") {}
    void BuildLetters() override { ranking_.BuildLetters(); }
    void LoadRanking() override { ranking_.LoadRanking(); }
    void CheckRanking() override { ranking_.CheckRanking(); }
    void ShowRanking(int level) override { ranking_.ShowRanking(level); }
    void ResetFromMenu() override { ranking_.ResetFromMenu(); }

private:
    zubi::RankingFrontEnd ranking_;
};

uint32_t ClockSeed()
{
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows are small and repaint a cell or a label at a time; on X11 plain image uploads
    // cost less than shared-memory ones for that. An explicit choice is kept.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    QApplication app(argc, argv);
    QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/assets/icon32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    zubi::GameState state;
    zubi::SteadyMillisecondClock clock;
    zubi::QtEventStep events(clock);
    zubi::Mt19937Random random(ClockSeed);
    // Opens no device: the strike sound's opens with each game, the other players' on demand.
    zubi::SdlAudioSystem audio;
    zubi::SoundEffects sound(audio.Simple(), audio.Media(), events);
    zubi::RankingFactory ranking = [](const zubi::GameState& s, QWidget* parent) {
        return std::make_unique<CurrentDirectoryRanking>(s, parent);
    };

    std::unique_ptr<zubi::MainWindow> form1;
    auto* splash = new zubi::SplashWindow([&] {
        form1 = std::make_unique<zubi::MainWindow>(zubi::MainWindowPorts{state, clock, events, random, sound, ranking});
        form1->Load();
        form1->show();
    });
    splash->show();
    return app.exec();
}
