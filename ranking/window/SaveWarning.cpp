// SaveWarning.cpp: the warning dialogs for the ranking files.
#include "ranking/window/SaveWarning.h"

#include "ranking/PosixFile.h"
#include "ranking/RankJournal.h"
#include "widgets/OwnCaption.h"

#include <QAbstractButton>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <filesystem>

namespace zubi {
namespace {

// Turns the results of loading and saving the ranking files into Japanese texts and modal boxes.
// WarnIfNotSaved shows a failed save at once and may repeat it, while start-up takes its text from
// LoadWarningText and can show it later through ShowRankingWarning. Both paths word their errors
// through NotSavedText and ReasonForPlayer, except that a save by another copy has its own
// sentence, which names no file.
const QString AnotherCopyText = QStringLiteral("別のZUBI叩きがランキングを保存しているところです。");

bool IsJournal(const std::string& file)
{
    // Only the last path component is compared, so the directory makes no difference.
    return std::filesystem::path(file).filename() == JournalFileName;
}

// The file as the player reads it; the journal is a file he never made.
QString FileForPlayer(const std::string& file)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(file));
    return IsJournal(file) ? name + QStringLiteral("（保存の途中で使うファイル）") : name;
}

QString FileAndReason(const std::string& file, int error, const std::string& reason, bool writing)
{
    return FileForPlayer(file) + QStringLiteral(": ") + ReasonForPlayer(error, reason, writing);
}

// A box whose buttons show their words only, as the game's own buttons do.
int Ask(QWidget* parent, const QString& text, bool offerRetry)
{
    // Plain text: a directory name must not be read as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("The Ranking"), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    if (offerRetry)
        box.addButton(QMessageBox::Retry)->setText(QStringLiteral("再試行"));
    // Ok is the default button, so Enter closes the box and does not retry.
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    AddOwnCaption(box);
    // Gives the standard button's value, which WarnIfNotSaved compares with Retry.
    return box.exec();
}

} // namespace

// One switch takes both errno values and the ranking code's own error numbers, so these must not
// coincide. `writing` changes the wording only for the two permission errors.
QString ReasonForPlayer(int error, const std::string& systemText, bool writing)
{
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
    case TooLarge: return QStringLiteral("大きすぎて読み込めません。");
    case LineTooLong: return QStringLiteral("行が長すぎて読み込めません。");
    case AnotherCopySaving: return AnotherCopyText;
    default: return QString::fromLocal8Bit(QByteArray::fromStdString(systemText));
    }
}

QString NotSavedText(const SaveResult& result, bool canRetry)
{
    QString text = QStringLiteral("ランキングを保存できませんでした。\n");
    // Returns early, leaving out the file and reason: nothing is wrong with the file itself, and
    // the player only has to wait.
    if (result.Error == AnotherCopySaving) {
        text += AnotherCopyText + QStringLiteral("\nこのゲームのランキングはそのまま残り、次の保存で書き込まれます。");
        if (canRetry)
            text += QStringLiteral("\n少し待って「再試行」を押すと、いま保存し直します。");
        return text;
    }
    text += FileAndReason(result.File, result.Error, result.Reason, true);
    // The journal is written before either ranking file.
    if (IsJournal(result.File))
        text += QStringLiteral("\nランキングのファイルは前のままです。");
    return text;
}

void ShowRankingWarning(QWidget* parent, const QString& text)
{
    if (!text.isEmpty())
        Ask(parent, text, false);
}

void WarnIfNotSaved(QWidget* parent, const SaveResult& result, const std::function<SaveResult()>& retry)
{
    SaveResult last = result;
    while (!last.Saved) {
        // An empty retry counts as false, so no button is offered and the loop ends after one box.
        // If a retry then fails because the disk is full, the next box names that reason without
        // the button, and closing it ends the loop.
        const bool offerRetry = retry && last.Error == AnotherCopySaving;
        if (Ask(parent, NotSavedText(last, offerRetry), offerRetry) != QMessageBox::Retry)
            return;
        last = retry();
    }
}

// Unread files and a failed write can both occur; their paragraphs are joined with a blank line
// between them. With neither, the result is empty and ShowRankingWarning shows no box.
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
        text += QStringLiteral("\n初期のランキングを表示しています。ファイルは書き換えていません。");
        parts << text;
    }
    // canRetry stays false, since the box that shows this text has no retry button.
    if (!result.Save.Saved)
        parts << NotSavedText(result.Save);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace zubi
