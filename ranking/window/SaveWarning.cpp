// SaveWarning.cpp: the warning dialogs for the ranking files.
#include "ranking/window/SaveWarning.h"

#include "core/Levels.h"
#include "ranking/NameText.h"
#include "ranking/store/KeepAside.h"
#include "ranking/store/PosixFile.h"
#include "ranking/store/RankJournal.h"
#include "widgets/OwnCaption.h"
#include "widgets/WindowHints.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zubi {
namespace {

// Turns the outcome of loading or saving the ranking into Japanese text and shows it in a modal
// box. SaveWarningText and LoadWarningText only build text, and an empty string from either means
// there is nothing to tell. WarnAboutSave and ShowRankingWarning hand such text to Ask, the one
// place that makes a box. ReasonForPlayer says why a file failed and WhatToDo how to get past it;
// both switch on the same error numbers, so a new number has to be considered in both.
const QString AnotherCopyText = QStringLiteral("別のZUBI叩きがランキングを保存しているところです。");

bool IsJournal(const std::string& file)
{
    // Compares the last path component only, so the journal is recognised in whichever directory
    // it lies.
    return std::filesystem::path(file).filename() == JournalFileName;
}


// The warning sign, drawn for the box's own scale without smoothing, so that it is as sharp
// at 1.5 and 2 as at 1.
QPixmap WarningSign(qreal scale)
{
    constexpr int Side = 32;
    // The pixmap is sized in device pixels while the painter works in the 32-unit square, because
    // the device pixel ratio is set before painting starts. At scale 1.5 that is 48 by 48 pixels.
    QPixmap sign(qRound(Side * scale), qRound(Side * scale));
    sign.setDevicePixelRatio(scale);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(0xFF, 0xD8, 0x00));
    painter.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(30, 29), QPointF(2, 29)}));
    // Without a pen the bar and the dot keep their exact size: x from 14.5 to 17.5, centred under
    // the tip at 16.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(14.5, 10, 3, 11));
    painter.drawRect(QRectF(14.5, 23, 3, 3));
    return sign;
}

// The path on a line of its own, which no reason then breaks; the journal is a file the
// player never made.
QString FileAndReason(const std::string& file, int error, const std::string& reason, bool writing)
{
    QString text = PathForPlayer(file);
    if (IsJournal(file))
        text += QStringLiteral("\n（保存の途中で使うファイル）");
    return text + QLatin1Char('\n') + ReasonForPlayer(error, reason, writing);
}

// A file the next save keeps aside before it writes: one that is there but was refused.
// A special file or a folder in a ranking file's place stops the save instead.
bool KeptAtTheNextSave(const UnreadFile& file)
{
    return KeptAsideBySave(file.Error);
}

// A box whose buttons show their words only, as the game's own buttons do. Escape, the close
// box and the window manager's close are OK.
int Ask(QWidget* parent, const QString& text, bool offerRetry)
{
    // Plain text: a directory name must not be read as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("The Ranking"), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // The pixmap takes the place of the box's standard warning icon, and needs the box to exist
    // first because the scale comes from it.
    box.setIconPixmap(WarningSign(box.devicePixelRatioF()));
    if (offerRetry)
        box.addButton(QMessageBox::Retry)->setText(QStringLiteral("再試行"));
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    // Closing the box in any way other than the retry button therefore yields OK, which ends the
    // loop in WarnAboutSave.
    box.setEscapeButton(ok);
    // Runs after both buttons are added, since a button added later would keep its icon.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    AddOwnCaption(box);
    KeepOutOfTaskBar(box); // made native, not yet mapped
    return box.exec();
}

// The file names alone, joined as the player reads a list: "ztname.dat と ztscore.dat".
QString FileNames(const std::vector<std::string>& files)
{
    QStringList names;
    for (const std::string& file : files)
        names << QFile::decodeName(QByteArray::fromStdString(std::filesystem::path(file).filename().string()));
    return names.join(QStringLiteral(" と "));
}

// What the player can do about a save that failed for this reason; empty when nothing.
QString WhatToDo(const SaveResult& result)
{
    // Result.Reading tells whether the failing step was a read or a write, which changes the
    // advice for the same error. A file too large to read gets no advice.
    switch (result.Error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return result.Reading ? QStringLiteral("読み込めるようにしてから、もう一度お試しください。")
                              : QStringLiteral("書き込めるようにしてから、もう一度お試しください。");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクに空きを作ってから、もう一度お試しください。");
    case EFBIG: return QStringLiteral("ファイルの大きさの上限を確かめてから、\nもう一度お試しください。");
    case TooLarge:
        return result.Reading ? QString()
                              : QStringLiteral("ztname.dat の長い名前を短くしてから、\nもう一度お試しください。");
    default: return {};
    }
}

} // namespace

QString ReasonForPlayer(int error, const std::string& systemText, bool writing)
{
    // System errno values and the game's own codes (NotRegularFile, TooLarge, AnotherCopySaving)
    // share this one int, so the codes must stay distinct from the errno values listed here.
    switch (error) {
    case ENOENT: return QStringLiteral("見つかりません。");
    case EACCES:
    case EPERM: return writing ? QStringLiteral("書き込む権限がありません。") : QStringLiteral("読み込む権限がありません。");
    case EROFS: return QStringLiteral("読み取り専用の場所にあります。");
    case ENOSPC: return QStringLiteral("ディスクに空きがありません。");
    case EDQUOT: return QStringLiteral("ディスクの使用量の上限に達しています。");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます。");
    case EISDIR: return QStringLiteral("ファイルの場所にフォルダがあります。");
    case NotRegularFile: return QStringLiteral("ファイルの場所に特殊なファイルがあります。");
    case TooLarge:
        return writing ? QStringLiteral("名前が長すぎて、\n書き込むと次に読み込めなくなります。")
                       : QStringLiteral("大きすぎて読み込めません。");
    case AnotherCopySaving: return AnotherCopyText;
    default: return QString::fromLocal8Bit(QByteArray::fromStdString(systemText));
    }
}

QString PathForPlayer(const std::string& file)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(file));
    const QString home = QDir::homePath();
    // The slash in the comparison keeps a home of /home/ann from matching /home/anna/x, while
    // /home/ann/x becomes ~/x. A home of "/" is left alone, as every absolute path would match it.
    if (home.size() > 1 && path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

// Each phrase on a line of its own, so that a line never breaks inside a word at any scale.
QString SaveWarningText(const SaveResult& result, bool canRetry, bool again)
{
    // At most two parts result, because the first needs a failed save and the last a successful
    // one.
    QStringList parts;
    if (!result.Saved) {
        QString text = again ? QStringLiteral("まだ保存できませんでした。\n")
                             : QStringLiteral("ランキングを保存できませんでした。\n");
        // Another copy saving is no fault of a file, so this text names no path and returns at
        // once, without the parts below.
        if (result.Error == AnotherCopySaving) {
            text += AnotherCopyText + QStringLiteral("\nこの順位はこのZUBI叩きが覚えていて、"
                                                     "\n次に名前を登録したときに一緒に書き込まれます。"
                                                     "\nその前にZUBI叩きを終了すると書き込まれません。");
            if (canRetry)
                text += QStringLiteral("\n少し待って「再試行」を押すと、いま保存し直します。");
            return text;
        }
        text += FileAndReason(result.File, result.Error, result.Reason, !result.Reading);
        // Tested before LeftHalfWritten: when keeping the old files aside failed, the text says
        // that nothing was written.
        if (result.KeepingAside)
            text += QStringLiteral("\n読み込めなかった%1を別の名前で残せないため、\n何も書き込んでいません。")
                        .arg(result.Refused.empty() ? QStringLiteral("ファイル") : FileNames(result.Refused));
        else if (result.LeftHalfWritten)
            text += QStringLiteral("\nランキングのファイルは書きかけのままかもしれません。");
        else
            text += QStringLiteral("\nランキングのファイルは前のままです。");
        if (const QString todo = WhatToDo(result); !todo.isEmpty())
            text += QLatin1Char('\n') + todo;
        parts << text;
    }
    // Told for failed saves too, since files may already have been set aside under new names when
    // the write failed.
    if (!result.Kept.empty()) {
        QString text = QStringLiteral("%1を読み込めなかったため、\nランキングのファイルは書き換える前に、\n次の名前で残しました。")
                           .arg(result.Refused.empty() ? QStringLiteral("ファイル") : FileNames(result.Refused));
        for (const std::string& file : result.Kept)
            text += QLatin1Char('\n') + PathForPlayer(file);
        parts << text;
    }
    if (result.Saved && !result.NotRanked.empty()) {
        QString text = QStringLiteral("別のZUBI叩きが保存したランキングでは、\n次の成績は10位までに入らないため、"
                                      "\n書き込みませんでした。");
        // The three values go into one arg call, which replaces them in a single pass; with
        // chained calls a player name containing "%2" would itself be filled in.
        for (const NewRow& row : result.NotRanked)
            text += QStringLiteral("\n%1　%2点　%3")
                        .arg(QString::fromUtf8(LevelTable[static_cast<std::size_t>(row.LevelIndex)].Name),
                             QString::number(row.Score), QString::fromStdString(DisplayName(row.Name)));
        parts << text;
    }
    return parts.join(QStringLiteral("\n\n"));
}

void ShowRankingWarning(QWidget* parent, const QString& text)
{
    if (!text.isEmpty())
        Ask(parent, text, false);
}

void WarnAboutSave(QWidget* parent, const SaveResult& result, const std::function<SaveResult()>& retry)
{
    SaveResult last = result;
    for (bool again = false;; again = true) {
        // An empty retry function counts as false here, so the call below is reached only when
        // there is something to call.
        const bool offerRetry = !last.Saved && retry && last.Error == AnotherCopySaving;
        const QString text = SaveWarningText(last, offerRetry, again);
        // A retry that succeeds with nothing to tell gives empty text and ends without another
        // box. One that fails for a full disk shows the "still not saved" text with OK alone.
        if (text.isEmpty() || Ask(parent, text, offerRetry) != QMessageBox::Retry)
            return;
        last = retry();
    }
}

QString LoadWarningText(const LoadResult& result)
{
    QStringList parts;
    if (!result.Unread.empty()) {
        QString text = QStringLiteral("ランキングを読み込めませんでした。");
        for (const UnreadFile& file : result.Unread) {
            text += QLatin1Char('\n') + (file.Error == AnotherCopySaving
                                             ? AnotherCopyText
                                             : FileAndReason(file.File, file.Error, file.Reason, false));
        }
        text += QStringLiteral("\n初期のランキングを表示しています。\nファイルは書き換えていません。");
        // The promise to read the files again comes first; what registering a name will do is told
        // only when that does not apply.
        if (StandsInForTheFiles(result)) {
            text += QStringLiteral("\nランキングは、次にランキングを表示するときと、\nゲームが終わったときに読み込み直します。");
        } else if (std::all_of(result.Unread.begin(), result.Unread.end(), KeptAtTheNextSave)) {
            // One folder or special file among the unread files is enough to drop this advice,
            // because it would stop the next save.
            if (result.MayKeepAside) {
                text += QStringLiteral("\n名前を登録すると、いまのファイルを\n別の名前で残してから書き込みます。");
            } else {
                // The first entry exists because Unread was found non-empty above; its folder
                // stands for them all in the text.
                const std::string folder = std::filesystem::path(result.Unread.front().File).parent_path().string();
                text += QStringLiteral("\nこのフォルダではファイルを別の名前で残せないため、\n名前を登録しても保存できません。"
                                       "\n次のフォルダに書き込めるようにしてください。\n%1")
                            .arg(PathForPlayer(folder));
            }
        }
        parts << text;
    }
    // Called with the defaults, so the text never mentions a retry button. Kept files and unranked
    // rows of a save that went through are not told here.
    if (!result.Save.Saved)
        parts << SaveWarningText(result.Save);
    if (result.StuckJournal)
        parts << QStringLiteral("保存の途中で使うファイルを消せませんでした。\n%1\n"
                                "このフォルダでは、これからランキングを\nファイルに直接保存します。")
                     .arg(PathForPlayer(*result.StuckJournal));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace zubi
