// AboutWindow.h: the About box (object name Form3), opened modally from the Help menu.
#pragma once

#include <QDialog>

namespace zubi {

class AboutWindow final : public QDialog {
public:
    explicit AboutWindow(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace zubi
