// RankingFrontEndTest.cpp: what the game and the main window get from the ranking: modal views
// that start afresh each time, the game's rank-in, the reset and the start-up fallback.
#include "core/Ports.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingFrontEnd.h"
#include "ranking/window/RankingWindow.h"
#include "ranking/window/RankingWindowViews.h"
#include "../CopyMidSave.h"
#include "tests/support/TempDir.h"
#include "../TwoTables.h"
#include "tests/support/ModalHelper.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace zubi {
namespace {

QString LabelText(QWidget* window, const char* name)
{
    const auto* label = window->findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text() : QStringLiteral("<no such label>");
}

// The ranking's state, views and front end over one directory, wired as main wires them.
struct RankingParts {
    RankingParts(std::filesystem::path directory, QWidget* parentWindow)
        : views(state, directory, parentWindow), frontEnd(state, views, directory, parentWindow)
    {
    }
    RankingState state;
    RankingWindowViews views;
    RankingFrontEnd frontEnd;
};

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ranking.BuildLetters();
        ranking.LoadRanking(); // no files yet: the default table, written to both
    }
    // Runs the call; the window it opens is handed to `inside`, then closed by its close box.
    QPointer<QWidget> WithWindow(const std::function<void()>& call, const std::function<void(QWidget*)>& inside)
    {
        QPointer<QWidget> seen;
        test::WhenModalOpens([&](QWidget* modal) {
            seen = modal;
            inside(modal);
            modal->close();
        });
        call();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    }

    test::TempDir dir;
    RankingParts parts{dir.Path(), nullptr};
    RankingFrontEnd& ranking = parts.frontEnd;
};

TEST_F(FrontEndTest, TheRankingMenuOpensAModalMenuViewDeletedOnClose)
{
    QPointer<QWidget> window = WithWindow([&] { ranking.ShowRanking(Level::Middle); }, [&](QWidget* modal) {
        ASSERT_NE(dynamic_cast<RankingWindow*>(modal), nullptr);
        EXPECT_TRUE(modal->isModal());
        EXPECT_EQ(modal->size(), RankingWindow::ClientSize(RankingMode::MenuView));
        EXPECT_EQ(LabelText(modal, "Label17"), "中級");
        EXPECT_EQ(LabelText(modal, "Label19"), "");
    });
    EXPECT_TRUE(window.isNull()) << "the window outlived its closing";
}

TEST_F(FrontEndTest, AGameThatRanksInOpensTheWideModeAndACloseBoxKeepsThePlaceholder)
{
    const FinishedGame game{Level::First, 1500, 100, 53};
    const std::string namesBefore = test::ReadBytes(dir / "ztname.dat");

    WithWindow([&] { ranking.CheckRanking(game); }, [&](QWidget* modal) {
        EXPECT_EQ(modal->size(), RankingWindow::ClientSize(RankingMode::RankIn));
        EXPECT_EQ(LabelText(modal, "Label12(3)"), "************");
        EXPECT_EQ(LabelText(modal, "Label13(3)"), "1500");
        EXPECT_EQ(LabelText(modal, "Label20"), "52");
        QTest::mouseClick(modal->windowHandle(), Qt::LeftButton, {}, QPoint(362, 42));
        EXPECT_EQ(LabelText(modal, "Label15"), "A");
    });

    EXPECT_EQ(parts.state.Table.RankName[0][3], "************");
    EXPECT_EQ(test::ReadBytes(dir / "ztname.dat"), namesBefore) << "closing without OK writes nothing";

    // The next showing starts again from the layout: nothing typed before survives.
    WithWindow([&] { ranking.CheckRanking({Level::First, 1700, 0, 0}); },
               [&](QWidget* modal) { EXPECT_EQ(LabelText(modal, "Label15"), ""); });
}

TEST_F(FrontEndTest, AGameThatDoesNotRankInShowsTheResultView)
{
    WithWindow([&] { ranking.CheckRanking({Level::First, 200, 0, 0}); }, [&](QWidget* modal) {
        EXPECT_EQ(modal->size(), RankingWindow::ClientSize(RankingMode::ResultView));
        EXPECT_EQ(LabelText(modal, "Label19"), "Hitrate");
        EXPECT_EQ(LabelText(modal, "Label20"), "0");
    });
}

TEST_F(FrontEndTest, AResetThatCannotBeWrittenWarnsAndStillResetsTheTable)
{
    RankingParts elsewhere{dir / "gone", nullptr};
    elsewhere.state.Table.RankScore[0][0] = 1;
    QString warning;
    WithWindow([&] { elsewhere.frontEnd.ResetRanking(); }, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warning = box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
        }
    });
    EXPECT_EQ(warning, QStringLiteral("ランキングを保存できませんでした。\n%1\n見つかりません。\nランキングのファイルは前のままです。")
                           .arg(QString::fromStdString((dir / "gone").string())));
    EXPECT_EQ(elsewhere.state.Table, DefaultTable());
}

TEST_F(FrontEndTest, AResetThatIsWrittenShowsNothing)
{
    QPointer<QTimer> watcher = test::WhenModalOpens([](QWidget* modal) {
        ADD_FAILURE() << "a window opened";
        modal->close();
    });
    ranking.ResetRanking();
    delete watcher.data();
    EXPECT_NE(test::ReadBytes(dir / "ztscore.dat"), "<missing>");
}

TEST_F(FrontEndTest, AStartUpResetThatCannotBeWrittenSaysSoOnStandardError)
{
    RankingParts elsewhere{dir / "gone", nullptr};
    ::testing::internal::CaptureStderr();
    elsewhere.frontEnd.LoadRanking();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(std::strerror(ENOENT)), std::string::npos) << said;
    EXPECT_EQ(elsewhere.state.Table, DefaultTable());
}

// Waits for the next modal warning and returns its text, or "" when none opens in time.
QString NextWarning(int waitMs = 3000)
{
    QString text;
    QPointer<QTimer> watcher = test::WhenModalOpens([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
        }
        modal->close();
    });
    for (int waited = 0; text.isEmpty() && waited < waitMs; waited += 10)
        QTest::qWait(10);
    delete watcher.data();
    return text;
}

TEST_F(FrontEndTest, AStartUpResetThatCannotBeWrittenIsAlsoToldInAWarning)
{
    RankingParts elsewhere{dir / "gone", nullptr};
    ::testing::internal::CaptureStderr();
    elsewhere.frontEnd.LoadRanking();
    ::testing::internal::GetCapturedStderr();

    const QString warning = NextWarning();

    EXPECT_EQ(warning, QStringLiteral("ランキングを保存できませんでした。\n%1\n見つかりません。\nランキングのファイルは前のままです。")
                           .arg(QString::fromStdString((dir / "gone").string())));
}

// The main window is still being built when the files are read: the warning waits for it
// to be on screen, names the file and why, and the files stay as they were.
TEST_F(FrontEndTest, AnUnreadableNamesFileIsToldOnceTheWindowShows)
{
    test::TempDir other;
    const std::string scores = test::ReadBytes(dir / "ztscore.dat");
    test::WriteBytes(other / "ztscore.dat", scores);
    ASSERT_EQ(::mkfifo((other / "ztname.dat").c_str(), 0644), 0);
    QWidget mainWindow;
    RankingParts starting{other.Path(), &mainWindow};
    starting.state.Table.RankScore[0][0] = 1;

    starting.frontEnd.LoadRanking();

    EXPECT_EQ(starting.state.Table, DefaultTable());
    EXPECT_EQ(NextWarning(300), "") << "a warning before the window is on screen";
    mainWindow.show();
    const QString warning = NextWarning();
    EXPECT_EQ(warning, QStringLiteral("ランキングを読み込めませんでした。\n%1\nファイルの場所に特殊なファイルがあります。\n"
                                      "初期のランキングを表示しています。\nファイルは書き換えていません。")
                           .arg(QString::fromStdString((other / "ztname.dat").string())));
    EXPECT_EQ(test::ReadBytes(other / "ztscore.dat"), scores);
    EXPECT_TRUE(std::filesystem::is_fifo(other / "ztname.dat"));
    EXPECT_EQ(NextWarning(300), "") << "told twice";
}

// A start while another copy was in the middle of its save shows the default table; once that
// copy has saved, the ranking menu and the next game's rank-in use what it saved.
class FrontEndBesideASave : public FrontEndTest {
protected:
    void SetUp() override
    {
        test::PutPair(other.Path(), test::TableB());
        copy.emplace(other.Path());
        ASSERT_TRUE(copy->Holding());
        ::testing::internal::CaptureStderr();
        starting.frontEnd.LoadRanking();
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(starting.state.Table, DefaultTable());
        test::PutPair(other.Path(), test::TableA());
        copy->Finish();
    }

    test::TempDir other;
    std::optional<test::CopyMidSave> copy;
    QWidget mainWindow; // never shown: the start-up warning waits for it
    RankingParts starting{other.Path(), &mainWindow};
};

// A holds 1000..1009 at level 1 from rank 0 down: 1015 is first there, sixth on the default table.
TEST_F(FrontEndBesideASave, TheNextGameRanksInAmongWhatTheOtherCopySaved)
{
    WithWindow([&] { starting.frontEnd.CheckRanking({Level::First, 1015, 0, 0}); }, [&](QWidget* modal) {
        EXPECT_EQ(modal->size(), RankingWindow::ClientSize(RankingMode::RankIn));
        EXPECT_EQ(LabelText(modal, "Label12(0)"), "************");
        EXPECT_EQ(LabelText(modal, "Label12(1)"), "a0");
    });
}

TEST_F(FrontEndBesideASave, TheRankingMenuShowsWhatTheOtherCopySaved)
{
    WithWindow([&] { starting.frontEnd.ShowRanking(Level::First); },
               [&](QWidget* modal) { EXPECT_EQ(LabelText(modal, "Label12(0)"), "a0"); });
}

} // namespace
} // namespace zubi
