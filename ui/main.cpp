// main.cpp: builds the real clock, random source, sound and ranking, and opens the splash.
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <memory>

namespace {

class Silence final : public zubi::EffectPlayer {
public:
    void PlayEffect(int) override {}
};

uint32_t ClockSeed()
{
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/assets/icon32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    zubi::GameState state;
    zubi::SteadyMillisecondClock clock;
    zubi::QtEventStep events;
    zubi::Mt19937Random random(ClockSeed);
    Silence sound;

    std::unique_ptr<zubi::MainWindow> form1;
    auto* splash = new zubi::SplashWindow([&] {
        form1 = std::make_unique<zubi::MainWindow>(zubi::MainWindowPorts{state, clock, events, random, sound, {}});
        form1->Load();
        form1->show();
    });
    splash->show();
    return app.exec();
}
