// main.cpp: builds the real clock, random source, sound and ranking, and opens the splash.
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "ranking/window/RankingFrontEnd.h"
#include "sound/SdlAudioSystem.h"
#include "sound/SoundEffects.h"
#include "ui/DisplayCheck.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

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

// The strike sound, once the audio device has been opened.
class Sound final : public zubi::EffectPlayer {
public:
    explicit Sound(zubi::EventStep& events) : events_(events) {}
    // Opening a device can take a while; the splash shows first.
    void Open()
    {
        if (audio_)
            return;
        audio_.emplace();
        effects_.emplace(audio_->Simple(), audio_->Media(), events_);
    }
    void PlayEffect(int n) override
    {
        Open();
        effects_->PlayEffect(n);
    }

private:
    zubi::EventStep& events_;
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
    if (!zubi::CheckDisplay(argc, argv))
        return 1;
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
    Sound sound(events);
    zubi::RankingFactory ranking = [](const zubi::GameState& s, QWidget* parent) {
        return std::make_unique<CurrentDirectoryRanking>(s, parent);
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
