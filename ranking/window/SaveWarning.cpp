// SaveWarning.cpp: the warning dialogs for the ranking files.
#include "ranking/window/SaveWarning.h"

#include <QFile>
#include <QMessageBox>

namespace zubi {
namespace {

QString FileAndReason(const std::string& file, const std::string& reason)
{
    return QStringLiteral("%1: %2").arg(QFile::decodeName(QByteArray::fromStdString(file)),
                                        QString::fromLocal8Bit(QByteArray::fromStdString(reason)));
}

QString NotSavedText(const SaveResult& result)
{
    return QStringLiteral("ランキングを保存できませんでした。\n") + FileAndReason(result.File, result.Reason);
}

} // namespace

void ShowRankingWarning(QWidget* parent, const QString& text)
{
    if (text.isEmpty())
        return;
    // Plain text: a directory name must not be read as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("The Ranking"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void WarnIfNotSaved(QWidget* parent, const SaveResult& result)
{
    if (!result.Saved)
        ShowRankingWarning(parent, NotSavedText(result));
}

QString LoadWarningText(const LoadResult& result)
{
    QStringList parts;
    if (!result.Unread.empty()) {
        QString text = QStringLiteral("ランキングを読み込めませんでした。");
        for (const UnreadFile& file : result.Unread)
            text += QLatin1Char('\n') + FileAndReason(file.File, file.Reason);
        text += QStringLiteral("\n初期のランキングを表示しています。ファイルは書き換えていません。");
        parts << text;
    }
    if (!result.Save.Saved)
        parts << NotSavedText(result.Save);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace zubi
