// AboutWindow.cpp: icon, title and credit, the maker's logo and OK, always at the same place.
#include "ui/AboutWindow.h"

#include "assets/AssetPaths.h"
#include "widgets/LabelFit.h"
#include "widgets/OwnCaption.h"
#include "widgets/PictureBox.h"
#include "widgets/PlainPicture.h"
#include "widgets/WindowHints.h"

#include <QLabel>
#include <QPushButton>

namespace zubi {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(230, 207);
    setModal(true);

    auto* icon = new PlainPicture(QPixmap(QString::fromLatin1(assets::Icon32)), this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(24, 8, 32, 32);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setGeometry(104, 16, 105, 25 + 14);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setText(QStringLiteral("ZUBI叩き Ver 1.0            by MIRBO"));
    FitLabel(*text, {QStringLiteral("ZUBI叩き Ver 1.0"), QStringLiteral("by MIRBO")});

    // The panel shows the window's own colour around the logo, as a frame without a fill would.
    new PictureBox(this, "Picture1", QRect(8, 64, 213, 105), palette().color(QPalette::Window),
                   new PlainPicture(QPixmap(QString::fromLatin1(assets::Logo))));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(80, 176, 73, 25);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    AddOwnCaption(*this);
    move(294, 225);
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // The native window exists now and is not mapped yet.
    ShowWithoutIcon(*this);
    KeepOutOfTaskBar(*this);
    QDialog::showEvent(event);
}

} // namespace zubi
