// SplashWindow.h: the splash window (object name Form2), the start-up picture; a click on it opens
// the main window.
#pragma once

#include <QWidget>

#include <functional>

namespace zubi {

class SplashWindow final : public QWidget {
public:
    // onClick loads and shows the main window; the splash then goes away.
    explicit SplashWindow(std::function<void()> onClick);

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap picture_;
    std::function<void()> onClick_;
    bool clicked_ = false;
};

} // namespace zubi
