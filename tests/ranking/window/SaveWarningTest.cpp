// SaveWarningTest.cpp: the ranking's warnings in the player's language, with the file's name,
// buttons that show only their words, and a second try when another copy was saving.
#include "ranking/PosixFile.h"
#include "ranking/window/SaveWarning.h"
#include "tests/support/ModalHelper.h"
#include "tests/CaseName.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace zubi {
namespace {

struct ReasonCase {
    int error;
    bool writing;
    const char* text;
};
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << ReasonText(c.error) << (c.writing ? ", writing" : ""); }

class ReasonForThePlayer : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonForThePlayer, IsJapaneseForWhatPlayersMeet)
{
    const ReasonCase& c = GetParam();
    EXPECT_EQ(ReasonForPlayer(c.error, ReasonText(c.error), c.writing), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReasonForThePlayer,
    ::testing::Values(ReasonCase{ENOENT, true, "見つかりません。"},
                      ReasonCase{EACCES, true, "書き込む権限がありません。"},
                      ReasonCase{EACCES, false, "読み込む権限がありません。"},
                      ReasonCase{EPERM, true, "書き込む権限がありません。"},
                      ReasonCase{EROFS, true, "読み取り専用の場所にあります。"},
                      ReasonCase{ENOSPC, true, "ディスクに空きがありません。"},
                      ReasonCase{EDQUOT, true, "ディスクの使用量の上限に達しています。"},
                      ReasonCase{EFBIG, true, "ファイルが大きすぎます。"},
                      ReasonCase{EISDIR, false, "ファイルの場所にフォルダがあります。"},
                      ReasonCase{NotRegularFile, false, "ファイルの場所に特殊なファイルがあります。"},
                      ReasonCase{TooLarge, false, "大きすぎて読み込めません。"},
                      ReasonCase{TooLarge, true, "名前が長すぎて、書き込むと次に読み込めなくなります。"},
                      ReasonCase{AnotherCopySaving, true, "別のZUBI叩きがランキングを保存しているところです。"}),
    [](const auto& info) {
        // The errno's name (ENOENT), or the game's own code for what the system has no name for.
        const int e = info.param.error;
        std::string error = e > 0 ? strerrorname_np(e) : "";
        for (const auto& [code, name] : {std::pair{NotRegularFile, "NotRegularFile"}, std::pair{TooLarge, "TooLarge"},
                                         std::pair{AnotherCopySaving, "AnotherCopySaving"}})
            if (e == code)
                error = name;
        return test::Named(error, info.param.writing ? "Writing" : "Reading");
    });

TEST(ReasonForThePlayer, IsTheSystemsTextForTheRest)
{
    EXPECT_EQ(ReasonForPlayer(EIO, std::strerror(EIO), true), QString::fromLocal8Bit(std::strerror(EIO)));
}

TEST(SaveWarningText, NamesTheFileAndSaysTheJournalIsNoneOfThePlayersFiles)
{
    EXPECT_EQ(SaveWarningText(SaveResult::Failed("/srv/games/ztscore.dat", EACCES)),
              QStringLiteral("ランキングを保存できませんでした。\n/srv/games/ztscore.dat: 書き込む権限がありません。\n"
                             "ランキングのファイルは前のままです。"));
    EXPECT_EQ(SaveWarningText(SaveResult::Failed("/srv/games/ztrank.jnl", ENOSPC)),
              QStringLiteral("ランキングを保存できませんでした。\n/srv/games/ztrank.jnl（保存の途中で使うファイル）: "
                             "ディスクに空きがありません。\nランキングのファイルは前のままです。"));
}

TEST(SaveWarningText, SaysAnotherCopyIsSavingAndWhenTheRowIsWritten)
{
    const SaveResult busy = SaveResult::Failed("/srv/games", AnotherCopySaving);
    const QString told = QStringLiteral("ランキングを保存できませんでした。\n"
                                        "別のZUBI叩きがランキングを保存しているところです。\n"
                                        "この順位はこのZUBI叩きが覚えていて、次に名前を登録したときに一緒に書き込まれます。"
                                        "その前にZUBI叩きを終了すると書き込まれません。");
    EXPECT_EQ(SaveWarningText(busy), told);
    EXPECT_EQ(SaveWarningText(busy, true), told + QStringLiteral("\n少し待って「再試行」を押すと、いま保存し直します。"));
}

TEST(SaveWarningText, TellsWhatASaveThatWentThroughDidNotWrite)
{
    EXPECT_EQ(SaveWarningText(SaveResult{}), QString()) << "nothing to tell";
    SaveResult saved;
    saved.NotRanked.push_back({2, 300, "LOW"});
    saved.Kept = {"/srv/games/ztscore.dat.kept-1", "/srv/games/ztname.dat.kept-1"};
    EXPECT_EQ(SaveWarningText(saved),
              QStringLiteral("読み込めなかったランキングのファイルは、書き換える前に次の名前で残しました。\n"
                             "/srv/games/ztscore.dat.kept-1\n/srv/games/ztname.dat.kept-1\n\n"
                             "別のZUBI叩きが保存したランキングでは、次の成績は10位までに入らないため、書き込みませんでした。\n"
                             "上級　300点　LOW"));
    SaveResult notKept = SaveResult::Failed("/srv/games/ztname.dat", EACCES);
    notKept.KeepingAside = true;
    EXPECT_EQ(SaveWarningText(notKept),
              QStringLiteral("ランキングを保存できませんでした。\n/srv/games/ztname.dat: 書き込む権限がありません。\n"
                             "読み込めなかったファイルを別の名前で残せないため、何も書き込んでいません。"));
}

TEST(PathForPlayer, WritesTheHomeFolderAsATilde)
{
    const std::string home = QDir::homePath().toStdString();
    EXPECT_EQ(PathForPlayer(home + "/.local/share/zubi-tataki/ztscore.dat"),
              QStringLiteral("~/.local/share/zubi-tataki/ztscore.dat"));
    EXPECT_EQ(PathForPlayer(home + "x/ztscore.dat"), QString::fromStdString(home + "x/ztscore.dat"));
    EXPECT_EQ(PathForPlayer("/srv/ztscore.dat"), QStringLiteral("/srv/ztscore.dat"));
}

TEST(LoadWarningText, TellsEachFileAndAnotherCopysSave)
{
    LoadResult result;
    result.Unread.push_back({"/srv/ztname.dat", ReasonText(EACCES), EACCES});
    result.Unread.push_back({"/srv", ReasonText(AnotherCopySaving), AnotherCopySaving});
    EXPECT_EQ(LoadWarningText(result), QStringLiteral("ランキングを読み込めませんでした。\n"
                                                      "/srv/ztname.dat: 読み込む権限がありません。\n"
                                                      "別のZUBI叩きがランキングを保存しているところです。\n"
                                                      "初期のランキングを表示しています。ファイルは書き換えていません。"));
}

TEST(LoadWarningText, SaysARefusedFileIsKeptAtTheFirstSaveAndAJournalLeftForGood)
{
    LoadResult refused;
    refused.Unread.push_back({"/srv/ztname.dat", ReasonText(TooLarge), TooLarge});
    EXPECT_EQ(LoadWarningText(refused), QStringLiteral("ランキングを読み込めませんでした。\n"
                                                       "/srv/ztname.dat: 大きすぎて読み込めません。\n"
                                                       "初期のランキングを表示しています。ファイルは書き換えていません。\n"
                                                       "名前を登録すると、いまのファイルを別の名前で残してから書き込みます。"));
    LoadResult stuck;
    stuck.StuckJournal = "/srv/ztrank.jnl";
    EXPECT_EQ(LoadWarningText(stuck), QStringLiteral("/srv/ztrank.jnl（保存の途中で使うファイル）を消せませんでした。"
                                                     "このフォルダでは、これからランキングをファイルに直接保存します。"));
}

// What a desktop's theme asks of dialog buttons, which the offscreen platform does not.
class IconsOnButtons final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class WarningBox : public ::testing::Test {
protected:
    void SetUp() override { QApplication::setStyle(new IconsOnButtons); }
    void TearDown() override { QApplication::setStyle(QStringLiteral("fusion")); }

    // Handles each warning as it opens: records it, then presses the button `press` names.
    void Answer(const std::function<QString(int)>& press)
    {
        pending = test::WhenModalOpens([this, press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            texts << box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            QStringList words;
            for (QAbstractButton* button : box->buttons()) {
                words << button->text();
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << " shows an icon";
            }
            buttons << words.join(QLatin1Char('+'));
            const QString wanted = press(texts.size());
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == wanted) {
                    Answer(press);
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << wanted.toStdString();
            box->close();
        });
    }
    void TearDownAnswers() { delete pending.data(); }

    QStringList texts;
    QStringList buttons;
    QPointer<QTimer> pending;
};

TEST_F(WarningBox, AFailedSaveShowsOnlyOkWithoutAnIcon)
{
    int tries = 0;
    Answer([](int) { return QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed("/srv/ztscore.dat", EACCES), [&] {
        ++tries;
        return SaveResult{};
    });
    TearDownAnswers();
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(tries, 0) << "a retry offered for a file that cannot be written";
}

TEST_F(WarningBox, WhileAnotherCopySavesTheWarningTriesAgainUntilItSaves)
{
    int tries = 0;
    Answer([](int) { return QStringLiteral("再試行"); });
    WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
        return ++tries < 2 ? SaveResult::Failed(".", AnotherCopySaving) : SaveResult{};
    });
    TearDownAnswers();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("再試行+OK"), QStringLiteral("再試行+OK")}));
    EXPECT_TRUE(texts.value(0).endsWith(QStringLiteral("「再試行」を押すと、いま保存し直します。")));
}

TEST_F(WarningBox, ARetryThatMeetsAnotherFailureTellsItAndOffersNoMore)
{
    int tries = 0;
    Answer([](int shown) { return shown == 1 ? QStringLiteral("再試行") : QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
        ++tries;
        return SaveResult::Failed("/srv/ztname.dat", ENOSPC);
    });
    TearDownAnswers();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(texts.value(1), QStringLiteral("ランキングを保存できませんでした。\n/srv/ztname.dat: ディスクに空きがありません。\n"
                                             "ランキングのファイルは前のままです。"));
    EXPECT_EQ(buttons.value(1), QStringLiteral("OK"));
}

// A retry once the other copy has saved: a row its ranking does not take is told, never
// passed over as saved.
TEST_F(WarningBox, ARetryWhoseRowNoLongerRanksSaysSo)
{
    Answer([](int shown) { return shown == 1 ? QStringLiteral("再試行") : QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed("/srv", AnotherCopySaving), [&] {
        SaveResult saved;
        saved.NotRanked.push_back({2, 300, "LOW"});
        return saved;
    });
    TearDownAnswers();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("書き込みませんでした。\n上級　300点　LOW"))) << texts[1].toStdString();
    EXPECT_EQ(buttons.value(1), QStringLiteral("OK"));
}

TEST_F(WarningBox, OkLeavesTheTableForTheNextSave)
{
    int tries = 0;
    Answer([](int) { return QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
        ++tries;
        return SaveResult{};
    });
    TearDownAnswers();
    EXPECT_EQ(tries, 0);
    EXPECT_EQ(texts.size(), 1);
}

} // namespace
} // namespace zubi
