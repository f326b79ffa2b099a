// SaveWarning.cpp: the warning dialog for a failed save.
#include "ranking/window/SaveWarning.h"

#include <QFile>
#include <QMessageBox>

namespace zubi {

void WarnIfNotSaved(QWidget* parent, const SaveResult& result)
{
    if (result.Saved)
        return;
    const QString text = QStringLiteral("ランキングを保存できませんでした。\n%1: %2")
                             .arg(QFile::decodeName(QByteArray::fromStdString(result.File)),
                                  QString::fromLocal8Bit(QByteArray::fromStdString(result.Reason)));
    // Plain text: a directory name must not be read as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("The Ranking"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zubi
