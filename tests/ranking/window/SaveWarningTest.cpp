// SaveWarningTest.cpp: the ranking's warnings in the player's language, with the file's name,
// buttons that show only their words, and a second try when another copy was saving.
#include "ranking/store/PosixFile.h"
#include "ranking/window/SaveWarning.h"
#include "tests/support/ModalHelper.h"
#include "tests/CaseName.h"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zubi {
namespace {

// One situation and the whole warning the player reads in it, line by line.
struct Situation {
    // Names the case in the test's name and in failure output.
    const char* what;
    // A function rather than a ready text, so the case can fill in a result's fields and the
    // wording is built when the test asks for it.
    std::function<QString()> warning;
    // The expected text split at its line breaks; an empty list means that no warning is due.
    std::vector<const char*> lines;
};
// Prints the description, as the function member has no readable form of its own.
void PrintTo(const Situation& c, std::ostream* os) { *os << c.what; }

SaveResult FailedAt(const char* file, int error)
{
    return SaveResult::Failed(file, error);
}

// Leaves the further arguments of SaveWarningText at their defaults: no retry button and no
// earlier try.
QString Saving(const SaveResult& result) { return SaveWarningText(result); }

// The sentences that many cases share stand here once, so a change of wording is made in one
// place. The cases spell out the parts that differ, such as the reason and the advice.
const char* const NotSaved = "ランキングを保存できませんでした。";
const char* const AsBefore = "ランキングのファイルは前のままです。";
const char* const AnotherCopy = "別のZUBI叩きがランキングを保存しているところです。";
// One message broken by hand into three lines; EveryWarning checks that such pieces fit the box.
const char* const Remembered[] = {"この順位はこのZUBI叩きが覚えていて、", "次に名前を登録したときに一緒に書き込まれます。",
                                  "その前にZUBI叩きを終了すると書き込まれません。"};
const char* const Default[] = {"初期のランキングを表示しています。", "ファイルは書き換えていません。"};

// Most failed saves read in the same order: headline, path, reason, what became of the files, and
// advice where the player can do something. EACCES and EPERM share their wording, and an error
// without wording of its own, such as EIO, shows the system's text and no advice. The busy case
// leaves the path out, because no file is at fault.
const Situation Situations[] = {
    {"a file the player may not write", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztscore.dat", EACCES)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztscore.dat", "書き込む権限がありません。", AsBefore, "書き込めるようにしてから、もう一度お試しください。"}},
    {"a file not allowed", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztscore.dat", EPERM)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztscore.dat", "書き込む権限がありません。", AsBefore, "書き込めるようにしてから、もう一度お試しください。"}},
    {"a read-only place", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztscore.dat", EROFS)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztscore.dat", "読み取り専用の場所にあります。", AsBefore,
      "書き込めるようにしてから、もう一度お試しください。"}},
    {"a missing folder", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/gone", ENOENT)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/gone", "見つかりません。", AsBefore}},
    {"a full disk, at the journal", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztrank.jnl", ENOSPC)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztrank.jnl", "（保存の途中で使うファイル）", "ディスクに空きがありません。", AsBefore,
      "ディスクに空きを作ってから、もう一度お試しください。"}},
    {"a quota", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", EDQUOT)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "ディスクの使用量の上限に達しています。", AsBefore,
      "ディスクに空きを作ってから、もう一度お試しください。"}},
    {"a file-size limit", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", EFBIG)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "ファイルが大きすぎます。", AsBefore, "ファイルの大きさの上限を確かめてから、",
      "もう一度お試しください。"}},
    {"names the next start would refuse", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", TooLarge)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "名前が長すぎて、", "書き込むと次に読み込めなくなります。", AsBefore,
      "ztname.dat の長い名前を短くしてから、", "もう一度お試しください。"}},
    {"a read that failed", [] {
         SaveResult result = FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", EACCES);
         // The same EACCES as in the first case, but with this flag both the reason and the advice
         // speak of reading instead of writing.
         result.Reading = true;
         return Saving(result);
     },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "読み込む権限がありません。", AsBefore, "読み込めるようにしてから、もう一度お試しください。"}},
    {"a disk error, in the system's words", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", EIO)); },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "Input/output error", AsBefore}},
    {"a write in place that could not be put back", [] {
         SaveResult result = FailedAt("/home/player/.local/share/zubi-tataki/ztname.dat", EIO);
         // The flag replaces the sentence that the files are as before, which would no longer be
         // true after a write that stopped partway.
         result.LeftHalfWritten = true;
         return Saving(result);
     },
     {NotSaved, "/home/player/.local/share/zubi-tataki/ztname.dat", "Input/output error", "ランキングのファイルは書きかけのままかもしれません。"}},
    {"another copy saving", [] { return Saving(FailedAt("/home/player/.local/share/zubi-tataki", AnotherCopySaving)); },
     {NotSaved, AnotherCopy, Remembered[0], Remembered[1], Remembered[2]}},
    {"another copy saving, with 再試行", [] { return SaveWarningText(FailedAt("/home/player/.local/share/zubi-tataki", AnotherCopySaving), true); },
     {NotSaved, AnotherCopy, Remembered[0], Remembered[1], Remembered[2],
      "少し待って「再試行」を押すと、いま保存し直します。"}},
    {"a retry that failed again", [] { return SaveWarningText(FailedAt("/home/player/.local/share/zubi-tataki", AnotherCopySaving), true, true); },
     {"まだ保存できませんでした。", AnotherCopy, Remembered[0], Remembered[1], Remembered[2],
      "少し待って「再試行」を押すと、いま保存し直します。"}},
    {"a folder that would not rename a refused file aside", [] {
         SaveResult result = FailedAt("/home/player/.local/share/zubi-tataki", EACCES);
         // The failure is the folder's, so the folder is the path shown, while the refused file
         // appears by its bare name in the line saying why nothing was written.
         result.KeepingAside = true;
         result.Refused = {"/home/player/.local/share/zubi-tataki/ztname.dat"};
         return Saving(result);
     },
     {NotSaved, "/home/player/.local/share/zubi-tataki", "書き込む権限がありません。", "読み込めなかったztname.datを別の名前で残せないため、", "何も書き込んでいません。",
      "書き込めるようにしてから、もう一度お試しください。"}},
    {"a save that kept a refused file aside and left a row out", [] {
         // No error is set: a save that went through can still have something to tell, from the
         // files it kept aside and the rows it left out.
         SaveResult saved;
         saved.NotRanked.push_back({2, 300, "LOW"});
         saved.Refused = {"/home/player/.local/share/zubi-tataki/ztname.dat"};
         // Only the names file was refused, yet both files were kept, so both new paths are
         // listed. An empty line then separates this part from the row that did not rank.
         saved.Kept = {"/home/player/.local/share/zubi-tataki/ztscore.dat.kept-1", "/home/player/.local/share/zubi-tataki/ztname.dat.kept-1"};
         return Saving(saved);
     },
     {"ztname.datを読み込めなかったため、", "ランキングのファイルは書き換える前に、", "次の名前で残しました。",
      "/home/player/.local/share/zubi-tataki/ztscore.dat.kept-1", "/home/player/.local/share/zubi-tataki/ztname.dat.kept-1", "", "別のZUBI叩きが保存したランキングでは、",
      "次の成績は10位までに入らないため、", "書き込みませんでした。", "上級　300点　LOW"}},
    {"a start with a file it may not read, beside another copy's save", [] {
         LoadResult result;
         // Two entries under one headline: the unreadable file brings its path and reason, the
         // busy copy just its sentence. The busy copy also adds the closing lines about reading
         // the ranking again later.
         result.Unread.push_back({"/home/player/.local/share/zubi-tataki/ztname.dat", ReasonText(EACCES), EACCES});
         result.Unread.push_back({"/home/player/.local/share/zubi-tataki", ReasonText(AnotherCopySaving), AnotherCopySaving});
         return LoadWarningText(result);
     },
     {"ランキングを読み込めませんでした。", "/home/player/.local/share/zubi-tataki/ztname.dat", "読み込む権限がありません。", AnotherCopy, Default[0], Default[1],
      "ランキングは、次にランキングを表示するときと、", "ゲームが終わったときに読み込み直します。"}},
    {"a start with a names file too large, that the next save keeps aside", [] {
         LoadResult refused;
         refused.Unread.push_back({"/home/player/.local/share/zubi-tataki/ztname.dat", ReasonText(TooLarge), TooLarge});
         // With this set, the text ends by saying that registering a name first keeps the present
         // file under another name.
         refused.MayKeepAside = true;
         return LoadWarningText(refused);
     },
     {"ランキングを読み込めませんでした。", "/home/player/.local/share/zubi-tataki/ztname.dat", "大きすぎて読み込めません。", Default[0], Default[1],
      "名前を登録すると、いまのファイルを", "別の名前で残してから書き込みます。"}},
    {"a start with a refused file in a folder that renames nothing", [] {
         LoadResult refused;
         // The same refused file without MayKeepAside: the ending now says that names cannot be
         // saved and gives the folder to make writable, which is the file's path without its last
         // part.
         refused.Unread.push_back({"/home/player/.local/share/zubi-tataki/ztname.dat", ReasonText(TooLarge), TooLarge});
         return LoadWarningText(refused);
     },
     {"ランキングを読み込めませんでした。", "/home/player/.local/share/zubi-tataki/ztname.dat", "大きすぎて読み込めません。", Default[0], Default[1],
      "このフォルダではファイルを別の名前で残せないため、", "名前を登録しても保存できません。", "次のフォルダに書き込めるようにしてください。", "/home/player/.local/share/zubi-tataki"}},
    {"a start with a special file", [] {
         LoadResult refused;
         refused.Unread.push_back({"/home/player/.local/share/zubi-tataki/ztname.dat", ReasonText(NotRegularFile), NotRegularFile});
         // Set here as well, yet the text promises no keeping aside: for a special file it ends
         // after the two lines about the default ranking.
         refused.MayKeepAside = true;
         return LoadWarningText(refused);
     },
     {"ランキングを読み込めませんでした。", "/home/player/.local/share/zubi-tataki/ztname.dat", "ファイルの場所に特殊なファイルがあります。", Default[0], Default[1]}},
    {"a start with a folder in a file's place", [] {
         LoadResult refused;
         // As with the special file, the reason is followed by the default ranking's two lines and
         // no advice.
         refused.Unread.push_back({"/home/player/.local/share/zubi-tataki/ztname.dat", ReasonText(EISDIR), EISDIR});
         return LoadWarningText(refused);
     },
     {"ランキングを読み込めませんでした。", "/home/player/.local/share/zubi-tataki/ztname.dat", "ファイルの場所にフォルダがあります。", Default[0], Default[1]}},
    {"a start that finished a journal it may not remove", [] {
         LoadResult stuck;
         // Nothing is listed as unread, so the usual headline about a failed reading is absent and
         // the journal has a text of its own.
         stuck.StuckJournal = "/home/player/.local/share/zubi-tataki/ztrank.jnl";
         return LoadWarningText(stuck);
     },
     {"保存の途中で使うファイルを消せませんでした。", "/home/player/.local/share/zubi-tataki/ztrank.jnl", "このフォルダでは、これからランキングを",
      "ファイルに直接保存します。"}},
    {"a save that went through", [] { return Saving(SaveResult::Done()); }, {}},
};

class WhatThePlayerReads : public ::testing::TestWithParam<Situation> {};

TEST_P(WhatThePlayerReads, LineByLine)
{
    QStringList expected;
    for (const char* line : GetParam().lines)
        expected << QString::fromUtf8(line);
    // Splitting an empty text gives a list with one empty string, not an empty list, so a case
    // without lines is compared with that.
    EXPECT_EQ(GetParam().warning().split(QLatin1Char('\n')), expected.isEmpty() ? QStringList{QString()} : expected);
}

// On the narrowest screen a desktop has (800 wide: the box is at most 400), no phrase is long
// enough for the box to break it itself, inside a word or before a lone 「す。」. The lines
// scale with the text, so this holds at 2 as at 1.
class EveryWarning : public ::testing::TestWithParam<Situation> {};

TEST_P(EveryWarning, FitsTheBoxWithNoLineBroken)
{
    const QString text = GetParam().warning();
    QStringList tooLong;
    bool shown = false;
    // The check has to run inside the handler: ShowRankingWarning blocks while the box is open,
    // and the label's width is known only then.
    QPointer<QTimer> pending = test::WhenModalOpens([&](QWidget* modal) {
        shown = true;
        // The object name Qt gives the text label of its message box. If it is not found, the test
        // fails rather than measuring nothing.
        auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            // The label's own font, so the measured widths follow the text scale in use.
            const QFontMetrics metrics(label->font());
            // A path is as long as the player's folders make it: it has a line of its own,
            // which the box may break at a slash.
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (!line.startsWith(QLatin1Char('/')) && metrics.horizontalAdvance(line) > label->contentsRect().width())
                    tooLong << line;
        } else {
            ADD_FAILURE() << "no text label in the box";
        }
        modal->close();
    });
    ShowRankingWarning(nullptr, text);
    // If no box opened, the watcher would still be waiting with references to this test's
    // variables. If it has already gone, the pointer is null and the delete does nothing.
    delete pending.data();
    // Without this, a box that never opened would pass, since the list of long lines would be
    // empty.
    EXPECT_TRUE(shown);
    EXPECT_EQ(tooLong, QStringList()) << tooLong.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Warnings, WhatThePlayerReads, ::testing::ValuesIn(Situations), test::NamedBy(&Situation::what));

// The situations that show a warning at all.
std::vector<Situation> Warned()
{
    std::vector<Situation> warned;
    // Leaves out the case whose text is empty, because EveryWarning requires a box to open.
    for (const Situation& situation : Situations)
        if (!situation.warning().isEmpty())
            warned.push_back(situation);
    return warned;
}

INSTANTIATE_TEST_SUITE_P(Warnings, EveryWarning, ::testing::ValuesIn(Warned()), test::NamedBy(&Situation::what));

TEST(PathForPlayer, WritesTheHomeFolderAsATilde)
{
    // The home folder of whoever runs the tests, so the expectation holds for different accounts.
    const std::string home = QDir::homePath().toStdString();
    EXPECT_EQ(PathForPlayer(home + "/.local/share/zubi-tataki/ztscore.dat"),
              QStringLiteral("~/.local/share/zubi-tataki/ztscore.dat"));
    // The match must end at a folder boundary: with the home /home/player, a path under
    // /home/playerx is left as it is.
    EXPECT_EQ(PathForPlayer(home + "x/ztscore.dat"), QString::fromStdString(home + "x/ztscore.dat"));
    EXPECT_EQ(PathForPlayer("/srv/ztscore.dat"), QStringLiteral("/srv/ztscore.dat"));
}

// What a desktop's theme asks of dialog buttons, which the offscreen platform does not.
class IconsOnButtons final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Answers yes to this one question; other hints go on to the wrapped style.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class WarningBox : public ::testing::Test {
protected:
    // Must be set before a box is created, as the buttons ask the style for their icons.
    // QApplication takes ownership of the style object.
    void SetUp() override { QApplication::setStyle(new IconsOnButtons); }
    // The style belongs to the whole application, so it is put back or later tests would run with
    // icons on their buttons.
    void TearDown() override { QApplication::setStyle(QStringLiteral("fusion")); }

    // Handles each warning as it opens: records it, then presses the button `press` names.
    void Answer(const std::function<QString(int)>& press)
    {
        // `press` is copied into the handler, since the handler runs after Answer has returned.
        pending = test::WhenModalOpens([this, press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // Recorded before `press` is asked, so the first warning is number 1, not 0.
            texts << box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            QStringList words;
            for (QAbstractButton* button : box->buttons()) {
                words << button->text();
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << " shows an icon";
            }
            // Joins the words in the box's order: a box with a retry gives 再試行+OK, a plain one OK.
            buttons << words.join(QLatin1Char('+'));
            const QString wanted = press(texts.size());
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == wanted) {
                    // The next watcher is set up before the click, because the click ends this box
                    // and the retry may open another one straight away.
                    Answer(press);
                    button->click();
                    return;
                }
            }
            // Without the wanted button the box is closed all the same, or the call waiting on it
            // would never return.
            ADD_FAILURE() << "no button " << wanted.toStdString();
            box->close();
        });
    }
    // Answer always leaves one more watcher behind after the last click. Each test that uses
    // Answer calls this after WarnAboutSave, or that watcher could catch a later test's window and
    // write to a fixture that is gone.
    void TearDownAnswers() { delete pending.data(); }

    // texts and buttons grow together: the same index in both means the same warning.
    QStringList texts;
    QStringList buttons;
    // A QPointer, so it turns null when the timer is deleted elsewhere and is not deleted twice.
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
    // Trying again at once would not help against a missing permission, so the retry function must
    // not be called.
    EXPECT_EQ(tries, 0) << "a retry offered for a file that cannot be written";
}

TEST_F(WarningBox, WhileAnotherCopySavesTheWarningTriesAgainUntilItSaves)
{
    int tries = 0;
    Answer([](int) { return QStringLiteral("再試行"); });
    WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
        // The first retry finds the other copy still saving and brings a second warning; the
        // second succeeds, which ends the loop without a third.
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
    // Presses 再試行 on the first warning and OK on those after it.
    Answer([](int shown) { return shown == 1 ? QStringLiteral("再試行") : QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
        ++tries;
        // The retry fails for a reason that waiting does not cure, so the following warning must
        // drop the retry button.
        return SaveResult::Failed("/srv/ztname.dat", ENOSPC);
    });
    TearDownAnswers();
    EXPECT_EQ(tries, 1);
    // The headline says that saving still did not work, though the reason is a new one; the rest
    // reads as for a first failure on a full disk.
    EXPECT_EQ(texts.value(1), QStringLiteral("まだ保存できませんでした。\n/srv/ztname.dat\nディスクに空きがありません。\n"
                                             "ランキングのファイルは前のままです。\n"
                                             "ディスクに空きを作ってから、もう一度お試しください。"));
    EXPECT_EQ(buttons.value(1), QStringLiteral("OK"));
}

// A retry once the other copy has saved: a row its ranking does not take is told, never
// passed over as saved.
TEST_F(WarningBox, ARetryWhoseRowNoLongerRanksSaysSo)
{
    Answer([](int shown) { return shown == 1 ? QStringLiteral("再試行") : QStringLiteral("OK"); });
    WarnAboutSave(nullptr, SaveResult::Failed("/srv", AnotherCopySaving), [&] {
        // A result without an error, so the save itself went through; the row left out is the one
        // thing to tell.
        SaveResult saved;
        saved.NotRanked.push_back({2, 300, "LOW"});
        return saved;
    });
    TearDownAnswers();
    // An ASSERT, because the next check indexes the second text directly.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("書き込みませんでした。\n上級　300点　LOW"))) << texts[1].toStdString();
    EXPECT_EQ(buttons.value(1), QStringLiteral("OK"));
}

// Escape, the close box and the window manager's close answer the busy warning as OK does:
// no retry, and the warning is gone.
TEST_F(WarningBox, TheBusyWarningClosesWithEscapeOrItsCloseBoxAsOkDoes)
{
    for (const bool escape : {true, false}) {
        int tries = 0;
        bool shown = false;
        bool stayedOpen = false;
        // A local watcher that hides the fixture's own: Answer presses buttons, while here the box
        // must close without one.
        QPointer<QTimer> pending = test::WhenModalOpens([&](QWidget* modal) {
            shown = true;
            if (escape) {
                // Sent straight to the box, so the key has been handled by the time its visibility
                // is looked at.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(modal, &press);
            } else {
                modal->close();
            }
            // Both act at once; a box left open is closed by its OK so that the test ends.
            if ((stayedOpen = modal->isVisible()))
                qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        WarnAboutSave(nullptr, SaveResult::Failed(".", AnotherCopySaving), [&] {
            ++tries;
            // Would count as a successful save, so a wrong retry shows up in `tries` alone and not
            // as a second warning.
            return SaveResult::Done();
        });
        // Done within the loop, as the handler refers to variables that end with this round.
        delete pending.data();
        // Shows that the handler ran; otherwise the two checks below would pass without a box.
        EXPECT_TRUE(shown) << (escape ? "Escape" : "close");
        EXPECT_EQ(tries, 0) << (escape ? "Escape" : "close") << " retried";
        EXPECT_FALSE(stayedOpen) << (escape ? "Escape" : "close") << " left the box open";
    }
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
    // One warning and no more: after OK the row waits for the next save without asking the player
    // again.
    EXPECT_EQ(texts.size(), 1);
}

} // namespace
} // namespace zubi
