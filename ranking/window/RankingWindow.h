// RankingWindow.h: the ranking window (Form4), one layout whose size makes its mode.
#pragma once

#include "core/Levels.h"
#include "core/Ports.h"

#include <QDialog>
#include <QFont>
#include <QSize>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

class QLabel;

namespace zubi {

struct RankingState;

enum class RankingMode { MenuView, ResultView, RankIn };

// The layout's own client area, for which the window is centred at load.
inline constexpr QSize LayoutClientSize{352, 358};

// Controls are named as in the layout ("Label19", "Label12(3)", "Picture2", "Command1").
// Everything from x = 360 on (the name-entry panel) lies beyond the narrow size; Command2,
// at y = 328, lies beyond the wide one. Controls outside the client area are hidden, so
// they take neither clicks nor focus.
class RankingWindow final : public QDialog {
public:
    // Load: builds the layout and centres the window for the layout's size.
    RankingWindow(RankingState& ranking, std::filesystem::path directory, QWidget* parent);

    // The opening steps for a mode: the ten rows of the level, the mode's size, the level
    // caption and the hit-rate panel. The caller then shows it modally.
    void Open(RankingMode mode, Level level, int16_t hitRate);

    // Narrow for the menu and result views, wide for the rank-in mode.
    static QSize ClientSize(RankingMode mode);

private:
    void BuildLayout();
    void CentreForLayout();
    void FillRows(Level level);
    void ShowOnlyInside(QSize client);
    void OnGridClick(std::optional<MouseButton> button, float x, float y);
    void Commit();

    RankingState& ranking_;
    std::filesystem::path directory_;
    Level level_ = Level::First;
    std::array<QLabel*, 10> names_{};
    std::array<QLabel*, 10> scores_{};
    std::array<QLabel*, 10> grades_{};
    QLabel* levelCaption_ = nullptr;
    QLabel* rateCaption_ = nullptr;
    QLabel* rate_ = nullptr;
    QLabel* percent_ = nullptr;
    QLabel* typedName_ = nullptr;
    QFont nameFont_;
    QFont placeholderFont_; // the name rows' face for the placeholder
};

} // namespace zubi
