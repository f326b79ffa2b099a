// WiringTest.cpp: the main window's parts wired as main wires them, with the real ranking over a
// temporary directory: building them runs nothing, the window's Load starts the game side and
// reads the ranking, and every ranking window opens modal over the main window.
#include "app/MainWindowParts.h"
#include "app/PlayersRanking.h"
#include "core/GameState.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingWindow.h"
#include "tests/CaseName.h"
#include "tests/fakes/FakeGameSide.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/support/TempDir.h"
#include "tests/support/ModalHelper.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace zubi {
namespace {

// The game's own wiring with the player's ranking; only the platform is fake.
struct WiredWithRanking {
    // Searches the window's whole object tree by object name, so a menu entry is found at any
    // depth. A name that matches nothing is passed over silently, and the test then fails only at
    // its later checks.
    void Trigger(const char* name)
    {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name))
                a->trigger();
    }

    // Order matters from here down: parts is built from references to the members above it, and
    // destruction runs in reverse, so the window goes before the state it uses and the directory
    // goes last.
    test::TempDir dir;
    GameState state;
    RankingState rankingState;
    test::FakeClock clock;
    test::FakeEvents events{clock};
    test::ScriptedRandom random;
    test::FakeSound sound;
    // The arguments after ProgramParts are the ranking's own; RecordingRanking needs none of them.
    MainWindowParts<PlayersRanking> parts{ProgramParts{state, clock, events, random, sound}, rankingState, state,
                                          dir.Path()};
    MainWindow& window = parts.window;
    Game& game = parts.game;
};

TEST(Wiring, BuildingThePartsRunsNothingUntilTheWindowLoads)
{
    WiredWithRanking w;
    // Both values differ from the First and 0 expected below, so those checks pass only if Load
    // really resets the state.
    w.state.Level = Level::Top; // as no start-up leaves it
    w.state.Score = 70;
    EXPECT_FALSE(std::filesystem::exists(w.dir / "ztscore.dat")) << "the ranking was read before the Load";
    EXPECT_EQ(w.rankingState.Letters[0], "");

    w.window.Load();

    EXPECT_TRUE(std::filesystem::exists(w.dir / "ztscore.dat")) << "no files yet: the default table is written";
    EXPECT_TRUE(std::filesystem::exists(w.dir / "ztname.dat"));
    EXPECT_EQ(w.rankingState.Table, DefaultTable());
    EXPECT_EQ(w.state.Level, Level::First);
    EXPECT_EQ(w.state.Score, 0);
    EXPECT_EQ(w.rankingState.Letters[0], "A");
}

struct OpeningCase {
    const char* what;
    std::function<void(WiredWithRanking&)> open;
    RankingMode mode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of its
// raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.what;
}

class RankingOpenings : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(RankingOpenings, TheRankingWindowIsModalOverTheMainWindow)
{
    WiredWithRanking w;
    w.window.Load();
    // Set after Load, which puts the level back to First.
    w.state.Level = Level::Middle;
    // Turns null by itself when the widget is destroyed. If no window opens it is null as well,
    // but then parent also stays null and the parent check fails.
    QPointer<QWidget> seen;
    QWidget* parent = nullptr;
    // Registered before the opening, because a modal window holds up its caller until it is
    // closed; the close at the end lets open return.
    test::WhenModalOpens([&](QWidget* modal) {
        seen = modal;
        parent = modal->parentWidget();
        EXPECT_NE(dynamic_cast<RankingWindow*>(modal), nullptr);
        EXPECT_TRUE(modal->isModal());
        EXPECT_EQ(modal->size(), RankingWindow::ClientSize(GetParam().mode));
        // A missing label compares as an empty string, so it fails the check instead of crashing.
        const auto* caption = modal->findChild<QLabel*>(QStringLiteral("Label17"));
        EXPECT_EQ(caption ? caption->text() : QString(), QStringLiteral("中級"));
        modal->close();
    });
    GetParam().open(w);
    EXPECT_EQ(parent, &w.window);
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << "the window outlived its closing";
}

INSTANTIATE_TEST_SUITE_P(
    Openings, RankingOpenings,
    ::testing::Values(OpeningCase{"the ranking menu", [](WiredWithRanking& w) { w.Trigger("M_Game_Rank_Middle"); },
                                  RankingMode::MenuView},
                      OpeningCase{"a game that does not rank in", [](WiredWithRanking& w) {
                                      w.game.ranking.CheckRanking({Level::Middle, 100, 10, 1});
                                  },
                                  RankingMode::ResultView},
                      OpeningCase{"a game that ranks in",
                                  [](WiredWithRanking& w) {
                                      // The directory starts empty, so the game meets the default
                                      // table: 20000 ranks in where 100 above does not.
                                      w.game.ranking.CheckRanking({Level::Middle, 20000, 10, 9});
                                  },
                                  RankingMode::RankIn}),
    test::NamedBy(&OpeningCase::what));

TEST(Wiring, TheDataMenusResetReachesTheRankingAndItsFiles)
{
    WiredWithRanking w;
    w.window.Load();
    // The default table as Load wrote it, kept as the reference for the file after the reset.
    const std::string scores = test::ReadBytes(w.dir / "ztscore.dat");
    w.rankingState.Table.RankScore[0][0] = 1;
    // Table and file are spoiled separately, so the reset has to restore both.
    test::WriteBytes(w.dir / "ztscore.dat", std::string(60, '\0'));

    w.Trigger("M_Data_New_No");
    EXPECT_EQ(w.rankingState.Table.RankScore[0][0], 1) << "NO! changes nothing";

    w.Trigger("M_Data_New_Yes");
    EXPECT_EQ(w.rankingState.Table, DefaultTable());
    EXPECT_EQ(test::ReadBytes(w.dir / "ztscore.dat"), scores);
}

} // namespace
} // namespace zubi
