// RankingWindow.cpp: the ranking window's layout, its opening steps and the name-entry handlers.
#include "ranking/window/RankingWindow.h"

#include "core/Levels.h"
#include "core/Scoring.h"
#include "ranking/EntryState.h"
#include "ranking/Letters.h"
#include "ranking/NameEntry.h"
#include "ranking/NameText.h"
#include "ranking/RankGrade.h"
#include "ranking/RankingState.h"
#include "ranking/store/SaveNewRows.h"
#include "ranking/window/LetterGrid.h"
#include "ranking/window/SaveWarning.h"
#include "widgets/PictureBox.h"
#include "widgets/Centring.h"
#include "widgets/Fonts.h"
#include "widgets/LabelFactory.h"
#include "widgets/LabelFit.h"
#include "widgets/OwnCaption.h"
#include "widgets/WindowHints.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>

namespace zubi {
namespace {

const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Green(0, 255, 0);
const QColor Silver(192, 192, 192);
const QColor LightBlue(128, 128, 255);
const QColor DarkRed(128, 0, 0);
const QColor Navy(0, 0, 128);

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry)
{
    // Both buttons read OK, so the object name is what tells them apart. The parent owns the
    // button.
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// The widest name the letter grid can make: its widest letter, as often as a name holds.
QString WidestName(const QFont& font)
{
    // A table of its own, so measuring does not depend on the ranking's Letters having been filled
    // before the window is built.
    LetterTable letters;
    BuildLetters(letters);
    const QFontMetricsF metrics(font);
    QString widest;
    for (const std::string& letter : letters) {
        const QString l = QString::fromStdString(letter);
        // The isEmpty test takes the first letter without a comparison; after that only a strictly
        // wider one replaces it.
        if (widest.isEmpty() || metrics.horizontalAdvance(l) > metrics.horizontalAdvance(widest))
            widest = l;
    }
    return widest.repeated(MaxNameLength);
}

// Indexed("Label12", 3) gives "Label12(3)".
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Drawn, not measured: both faces report the asterisk's box as three quarters of an em.
bool AsteriskIsLegible(const QFont& font)
{
    // QFontInfo gives the pixel size of the face really used; QFont::pixelSize() is -1 for a font
    // set in points.
    const int size = QFontInfo(font).pixelSize();
    QImage image(2 * size, 2 * size, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The inner block ends the painter before the image's rows are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("*"));
    }
    // Starting values that no row has reached: a blank image of 40 rows gives -1 - 40 + 1 = -40
    // below, so a glyph that draws nothing counts as not legible.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        // Only pixels brighter than half count, so faint smoothing at the glyph's edge does not
        // make it taller.
        if (std::any_of(row, row + image.width(), [](uchar grey) { return grey > 128; }))
            top = std::min(top, y), bottom = y;
    }
    // At a size of 20 pixels the asterisk must span at least 8 rows; one a third of an em tall
    // spans about 7 and fails.
    return bottom - top + 1 >= 0.4 * size;
}

// The row's face, unless it draws the asterisks as specks: IPA P明朝, the stand-in for
// ＭＳ Ｐ明朝, draws the ASCII asterisk a third of an em tall at the top of the line, so
// twelve of them read as a dotted line. Its fixed-pitch sibling draws full ones, as the
// named face does.
QFont PlaceholderFont(const QLabel& row)
{
    if (AsteriskIsLegible(row.font()))
        return row.font();
    QFont sibling = row.font();
    sibling.setFamily(QStringLiteral("IPAMincho"));
    // Qt quietly substitutes another face for a family that is not installed, which shows as a
    // different resolved name. The row then keeps its own font.
    if (QFontInfo(sibling).family() != sibling.family() || !AsteriskIsLegible(sibling))
        return row.font();
    // The sibling is fitted with the row's own alignment and wrapping, since its letters may be
    // wider than those of the font the row was fitted with.
    const int flags = static_cast<int>(row.alignment()) | (row.wordWrap() ? Qt::TextWordWrap : 0);
    return FitFont(sibling, row.size(), flags, {{QString::fromLatin1(PlaceholderName), {}}});
}

// Every opening builds the same rows: the face is chosen once.
QFont CachedPlaceholderFont(const QLabel& row)
{
    static std::map<QString, QFont> chosen;
    // The key describes the whole font, size included, so a row fitted to another size gets its
    // own entry.
    const QString key = row.font().key();
    if (auto found = chosen.find(key); found != chosen.end())
        return found->second;
    return chosen.emplace(key, PlaceholderFont(row)).first->second;
}

} // namespace

RankingWindow::RankingWindow(RankingState& ranking, std::filesystem::path directory, QWidget* parent)
    : QDialog(parent), ranking_(ranking), directory_(std::move(directory))
{
    setObjectName(QStringLiteral("Form4"));
    // A dialog owned by the main window: no task-bar entry, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("The Ranking"));
    // Built at the full layout size; Open later sets the size for its mode and hides what falls
    // outside.
    setFixedSize(LayoutClientSize);
    BuildLayout();
    AddOwnCaption(*this);
    CentreForLayout();
    KeepOutOfTaskBar(*this); // the native window is made, not yet mapped
}

QSize RankingWindow::ClientSize(RankingMode mode)
{
    // The children's positions decide what each size shows. At 568 x 322 the entry widgets from x
    // = 360 are in and the close button at y = 328 is out; at 353 x 358 it is the other way round.
    return mode == RankingMode::RankIn ? QSize(568, 322) : QSize(353, 358);
}

// Labels whose text changes later are fitted here to the widest texts they may hold, because Open
// and the click handler set text without fitting again. A new longer text must be added to its
// label's candidates.
void RankingWindow::BuildLayout()
{
    const QFont mincho = JapaneseFont(FontFace::Mincho, 15.75);
    const QFont minchoSmall = JapaneseFont(FontFace::Mincho, 14.25);
    const LabelLook title{Red, Qt::black, mincho, Qt::AlignHCenter};
    QStringList levelNames;
    for (const LevelInfo& level : LevelTable)
        levelNames << QString::fromUtf8(level.Name);
    QStringList grades; // every grade of every level
    // Grades are found by sampling 0, 250, 500 and so on up to 10000, so a grade is measured only
    // if its range holds one of these scores.
    for (int score = 0; score <= 10000; score += 250)
        for (const Level level : AllLevels)
            grades << QString::fromStdString(RankGrade(static_cast<int16_t>(score), level));
    grades.removeDuplicates();
    const QString highScore = QString::number(HighestScore); // the widest score a row can show

    auto* table = new PictureBox(this, "Picture1", QRect(0, 0, 353, 297), Qt::black);
    QWidget* area = table->Area();
    FitLabel(*MakeLabel(area, QStringLiteral("Label1"), QRect(0, 8, 225, 25), title,
                        QStringLiteral("Top of Zubi Hunters")));
    levelCaption_ = MakeLabel(area, QStringLiteral("Label17"), QRect(224, 8, 81, 25),
                              {Yellow, Qt::black, mincho, Qt::AlignHCenter});
    FitLabel(*levelCaption_, {}, levelNames);
    static const char* const places[10] = {"一位", "二位", "三位", "四位", "五位",
                                           "六位", "七位", "八位", "九位", "十位"};
    // Rows are 24 pixels apart and 25 tall: the first starts at 48, the last at 264 and ends at
    // 289, inside the 297-pixel picture. FillRows walks the same arrays up to RankCount, so the
    // two counts must agree.
    for (int i = 0; i < 10; ++i) {
        const int top = 48 + 24 * i;
        FitLabel(*MakeLabel(area, QStringLiteral("Label%1").arg(2 + i), QRect(8, top, 49, 25),
                            {Qt::white, Qt::black, mincho, Qt::AlignLeft}, QString::fromUtf8(places[i])));
        names_[i] = MakeLabel(area, Indexed("Label12", i), QRect(64, top, 161, 25),
                              {Yellow, Qt::black, mincho, Qt::AlignHCenter});
        // Either text can fill a row: a name clicked together from the grid, or the placeholder of
        // an unused rank.
        FitLabel(*names_[i], {}, {WidestName(names_[i]->font()), QString::fromLatin1(PlaceholderName)});
        scores_[i] = MakeLabel(area, Indexed("Label13", i), QRect(232, top, 65, 25),
                               {Green, Qt::black, mincho, Qt::AlignRight});
        FitLabel(*scores_[i], {}, {highScore});
        grades_[i] = MakeLabel(area, Indexed("Label18", i), QRect(312, top, 25, 25),
                               {Silver, Qt::black, mincho, Qt::AlignLeft});
        FitLabel(*grades_[i], {}, grades);
    }

    // Taken after the loop, since fitting may have changed the label's font. The ten name rows
    // have the same size and candidates, so the first one speaks for all.
    nameFont_ = names_[0]->font();
    placeholderFont_ = CachedPlaceholderFont(*names_[0]);

    // Ends at y = 321, so it is visible within both client heights, 322 and 358.
    auto* ratePanel = new PictureBox(this, "Picture4", QRect(72, 296, 201, 25), Navy);
    const LabelLook rateLook{LightBlue, std::nullopt, minchoSmall, Qt::AlignLeft};
    // This first text is replaced by Open, so the fit uses the spelling Open sets.
    rateCaption_ = MakeLabel(ratePanel->Area(), QStringLiteral("Label19"), QRect(8, 0, 73, 17), rateLook,
                             QStringLiteral("HitRate"));
    FitLabel(*rateCaption_, {}, {QStringLiteral("Hitrate")});
    rate_ = MakeLabel(ratePanel->Area(), QStringLiteral("Label20"), QRect(112, 0, 33, 17),
                      {LightBlue, std::nullopt, minchoSmall, Qt::AlignRight});
    FitLabel(*rate_, {}, {QStringLiteral("100")});
    percent_ = MakeLabel(ratePanel->Area(), QStringLiteral("Label21"), QRect(168, 0, 25, 17), rateLook,
                         QStringLiteral("％"));
    FitLabel(*percent_);

    // Closes without saving; only the other button, Command1, commits a name.
    QPushButton* close = MakeButton(this, "Command2", QRect(128, 328, 97, 25));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // From here on everything lies at x = 360 or beyond, outside the 353-pixel client, and so
    // appears in rank-in mode only.
    FitLabel(*MakeLabel(this, QStringLiteral("Label16"), QRect(360, 0, 201, 33),
                        {DarkRed, std::nullopt, JapaneseFont(FontFace::Gothic, 12), Qt::AlignHCenter},
                        QStringLiteral("Leftclick to write. Rightclick to back")),
             {QStringLiteral("Leftclick to write."), QStringLiteral("Rightclick to back")});
    // The grid is a child of this window and is destroyed with it, so the captured pointer stays
    // valid for every click.
    new LetterGrid(this, QPoint(360, 40), [this](std::optional<MouseButton> button, float x, float y) { OnGridClick(button, x, y); });
    auto* namePanel = new PictureBox(this, "Picture3", QRect(360, 176, 201, 105), Qt::black);
    FitLabel(*MakeLabel(namePanel->Area(), QStringLiteral("Label14"), QRect(8, 8, 177, 49),
                        {Yellow, Qt::black, mincho, Qt::AlignHCenter},
                        QStringLiteral("      Rank in!     Prease your name")),
             {QStringLiteral("Rank in!"), QStringLiteral("Prease your name")});
    // Shows the name as it is typed; OnGridClick refreshes it.
    typedName_ = MakeLabel(namePanel->Area(), QStringLiteral("Label15"), QRect(8, 64, 185, 25),
                           {Green, Qt::black, JapaneseFont(FontFace::Gothic, 15.75), Qt::AlignHCenter});
    FitLabel(*typedName_, {}, {WidestName(typedName_->font())});
    QPushButton* commit = MakeButton(this, "Command1", QRect(416, 288, 97, 25));
    connect(commit, &QPushButton::clicked, this, [this] { Commit(); });
}

// Centred for the layout's size with its frame, so the wide rank-in window later reaches
// further right than centre.
void RankingWindow::CentreForLayout()
{
    CentreOnScreen(*this, LayoutClientSize);
}

// Prepares the window for one opening but does not show it. The widgets are reused from opening to
// opening, so each text and size that depends on the mode or level is set again here.
void RankingWindow::Open(RankingMode mode, Level level, int16_t hitRate)
{
    // Commit stores the name under this level, so it must be the one whose rows are shown.
    level_ = level;
    FillRows(level);
    setFixedSize(SizeForClient(*this, ClientSize(mode)));
    ShowOnlyInside(ClientSize(mode));
    levelCaption_->setText(QString::fromUtf8(InfoOf(level).Name));
    // The menu has no finished game behind it: hitRate is ignored and the three labels are
    // emptied, while their panel stays.
    const bool afterGame = mode != RankingMode::MenuView;
    rateCaption_->setText(afterGame ? QStringLiteral("Hitrate") : QString());
    rate_->setText(afterGame ? QString::number(hitRate) : QString());
    percent_->setText(afterGame ? QStringLiteral("％") : QString());
}

void RankingWindow::FillRows(Level level)
{
    for (int i = 0; i < RankCount; ++i) {
        const int16_t score = ranking_.Table.RankScore[LevelIndex(level)][i];
        const std::string& name = ranking_.Table.RankName[LevelIndex(level)][i];
        // Set in both cases, because a row that showed the placeholder at the last opening may
        // hold a real name now, or the reverse.
        names_[i]->setFont(name == PlaceholderName ? placeholderFont_ : nameFont_);
        names_[i]->setText(QString::fromStdString(DisplayName(name)));
        scores_[i]->setText(QString::number(score));
        // The grade is not stored: it is worked out from the score and the level at each filling.
        grades_[i]->setText(QString::fromStdString(RankGrade(score, level)));
    }
}

void RankingWindow::ShowOnlyInside(QSize client)
{
    // Children are placed in window coordinates, so the client rectangle starts at ClientOrigin
    // and not at (0, 0).
    const QRect visible(ClientOrigin(*this), client);
    // Only direct children are switched; labels inside a picture box appear and vanish with it.
    // The window's own caption is left alone, and a child that is only partly inside still counts
    // as visible.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!IsOwnCaption(*child))
            child->setVisible(visible.intersects(child->geometry()));
}

void RankingWindow::OnGridClick(std::optional<MouseButton> button, float x, float y)
{
    // The click edits the shared entry, which CommitName later reads, so the label is only a copy
    // of it and is refreshed even when the click changed nothing.
    GridClick(ranking_.Entry, ranking_.Letters, button, x, y);
    typedName_->setText(QString::fromStdString(ranking_.Entry.EntryName));
}

void RankingWindow::Commit()
{
    // CommitName runs first and puts the name in the table and in the unsaved row. The retry
    // therefore calls only SaveNewRows: the name is already in place.
    WarnAboutSave(this, CommitName(ranking_, level_, directory_), [this] { return SaveNewRows(ranking_, directory_); });
    // The window closes whether or not the save went through; rows that could not be written stay
    // in Unsaved for the next save.
    accept();
}

} // namespace zubi
