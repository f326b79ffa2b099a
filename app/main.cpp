// main.cpp: builds the real clock, random source, sound and ranking, wires them into the main
// window and opens the splash.
#include "assets/AssetPaths.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ranking/window/RankingFrontEnd.h"
#include "sound/SdlAudioSystem.h"
#include "sound/SoundEffects.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace {

// The strike sound, once the audio device has been opened.
class Sound final : public zubi::EffectPlayer {
public:
    // Opening a device can take a while; the splash shows first.
    void Open()
    {
        if (audio_)
            return;
        audio_.emplace();
        effects_.emplace(audio_->Simple());
    }
    void PlayEffect(int n) override
    {
        Open();
        effects_->PlayEffect(n);
    }

private:
    std::optional<zubi::SdlAudioSystem> audio_;
    std::optional<zubi::SoundEffects> effects_;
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
    icon.addFile(QString::fromLatin1(zubi::assets::Icon16), QSize(16, 16));
    icon.addFile(QString::fromLatin1(zubi::assets::Icon32), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    zubi::GameState state;
    zubi::SteadyMillisecondClock clock;
    zubi::QtEventStep events(clock);
    zubi::Mt19937Random random(ClockSeed);
    Sound sound;
    zubi::RankingFactory ranking = [](const zubi::GameState& s, QWidget* parent) {
        return std::make_unique<zubi::RankingFrontEnd>(s, parent, ".");
    };

    std::unique_ptr<zubi::MainWindow> form1;
    auto* splash = new zubi::SplashWindow([&] {
        sound.Open();
        form1 = std::make_unique<zubi::MainWindow>(zubi::MainWindowPorts{state, clock, events, random, sound, ranking});
        form1->Load();
        form1->show();
    });
    splash->show();
    QTimer::singleShot(0, [&] { sound.Open(); });
    return app.exec();
}
