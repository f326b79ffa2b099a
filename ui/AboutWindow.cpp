// AboutWindow.cpp: icon, title and credit, the maker's logo and OK, always at the same place.
#include "ui/AboutWindow.h"

#include "ui/LabelFit.h"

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

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(24, 8, 32, 32);
    icon->setPixmap(QPixmap(QStringLiteral(":/assets/icon32.png")));

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setGeometry(104, 16, 105, 25 + 14);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setText(QStringLiteral("ZUBI叩き Ver 1.0            by MIRBO"));
    FitLabel(*text, {QStringLiteral("ZUBI叩き Ver 1.0"), QStringLiteral("by MIRBO")});

    auto* logoBox = new QFrame(this);
    logoBox->setObjectName(QStringLiteral("Picture1"));
    logoBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logoBox->setLineWidth(2);
    logoBox->setGeometry(8, 64, 213, 105);
    auto* logo = new QLabel(logoBox);
    logo->setGeometry(2, 2, 209, 101);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png")));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(80, 176, 73, 25);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    move(294, 225);
}

} // namespace zubi
