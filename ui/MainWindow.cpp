// MainWindow.cpp: the main window's layout to the pixel, its menus, and the routing of its
// events through the game control.
#include "ui/MainWindow.h"

#include "core/Levels.h"
#include "core/Scoring.h"
#include "ui/AboutWindow.h"
#include "ui/SurfaceView.h"
#include "ui/HammerCursor.h"
#include "widgets/Centring.h"
#include "widgets/CheckMarkMenu.h"
#include "widgets/Fonts.h"
#include "widgets/LabelFactory.h"
#include "widgets/LabelFit.h"
#include "widgets/LaidOutLabel.h"
#include "widgets/OwnCaption.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

namespace zubi {
namespace {

constexpr int ClientWidth = 427;
constexpr int ClientHeight = 261;

const QColor Yellow(255, 255, 0), White(255, 255, 255), Green(0, 255, 0), Red(255, 0, 0);

struct LabelLayout {
    const char* name;
    const char* text;
    int left, top, width, height;
    QColor colour;
    FontFace face;
    Qt::Alignment align; // horizontal; every panel label is centred vertically
    std::optional<PanelText> written; // the labels the game writes
};

QStringList CountdownTexts()
{
    QStringList texts;
    for (int left = 0; left <= TicksPerGame; ++left)
        texts << QString::number(left);
    return texts;
}

// Of the numbers a label shows, the ones that reach furthest: the widest advance and the widest
// ink, which with proportional digits need not be the largest number.
QStringList Widest(const QFont& font, const QStringList& texts)
{
    const QFontMetricsF metrics(font);
    QString byAdvance = texts.front(), byInk = texts.front();
    for (const QString& t : texts) {
        if (metrics.horizontalAdvance(t) > metrics.horizontalAdvance(byAdvance))
            byAdvance = t;
        if (metrics.boundingRect(t).width() > metrics.boundingRect(byInk).width())
            byInk = t;
    }
    return byAdvance == byInk ? QStringList{byAdvance} : QStringList{byAdvance, byInk};
}

// The texts the game writes into a label besides its layout text, or those of them that are
// widest: the label's face is fitted once, for all of them.
QStringList AlsoShown(std::optional<PanelText> label, const QFont& font)
{
    if (label == PanelText::LevelName) {
        QStringList names;
        for (const LevelInfo& level : LevelTable)
            names << QString::fromUtf8(level.Name);
        return names;
    }
    if (label == PanelText::TimeLeft)
        return Widest(font, CountdownTexts());
    if (label == PanelText::Score) {
        QStringList scores;
        for (int score = 0; score <= HighestScore; score += ScoreStep)
            scores << QString::number(score);
        return Widest(font, scores);
    }
    return {};
}

// "M_Game_Change_First", "M_Game_Rank_Top" and the like.
QString LevelItemName(const char* menu, const LevelInfo& level)
{
    return QString::fromLatin1(menu) + QString::fromLatin1(level.EnglishName);
}

} // namespace

MainWindow::MainWindow(BoardRender& board)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZUBI叩き"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    boardView_ = new SurfaceView(board.VisibleBoard(), nullptr);
    new PictureBox(client, "Picture1", QRect(0, 0, BoardPixels + 2 * PictureBorder, BoardPixels + 2 * PictureBorder),
                   QColor(BoardBackColour), boardView_);
    board.VisibleBoard().SetView(boardView_);
    boardView_->setCursor(HammerCursor(boardView_->devicePixelRatioF()));

    BuildPanel(client);
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::Connect(GameControl& control)
{
    if (control_)
        throw std::logic_error("the main window is connected once");
    control_ = &control;
    // The start and resume commands run the game loop inside their handler; queueing them
    // lets the menu close before the loop starts.
    auto queued = [this, &control](void (GameControl::*command)()) {
        return [this, &control, command] { QTimer::singleShot(0, this, [&control, command] { (control.*command)(); }); };
    };
    connect(actions_.at(GameCommand::Start), &QAction::triggered, this, queued(&GameControl::Start));
    connect(actions_.at(GameCommand::Pause), &QAction::triggered, this, [&control] { control.Pause(); });
    connect(actions_.at(GameCommand::Resume), &QAction::triggered, this, queued(&GameControl::Resume));
    connect(quit_, &QAction::triggered, this, [&control] { control.Quit(); });
    for (Level level : AllLevels) {
        QAction* a = levelActions_.at(LevelIndex(level));
        connect(a, &QAction::triggered, this, [a, level, &control] {
            a->setChecked(!a->isChecked()); // the command, not the click, sets the mark
            control.ChooseLevel(level);
        });
        connect(rankActions_.at(LevelIndex(level)), &QAction::triggered, this,
                [level, &control] { control.ShowRanking(level); });
    }
    connect(reset_, &QAction::triggered, this, [&control] { control.ResetRanking(); });
    boardView_->onPress = [&control](MouseButton button, float x, float y) { control.PressBoard(button, x, y); };
}

QWidget* MainWindow::BoardView() const
{
    return boardView_;
}

void MainWindow::BuildPanel(QWidget* client)
{
    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("Picture3"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(264, 0, 161, 260);
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);

    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    // Label7 comes after Label4 so that it lies above it in the same rectangle.
    const LabelLayout layout[] = {
        {"Label8", "レベル", 8, 8, 65, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label9", InfoOf(Level::First).Name, 8, 48, 137, 25, White, FontFace::Mincho, centre, PanelText::LevelName},
        {"Label3", "時間", 8, 88, 49, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label4", "200", 8, 128, 137, 25, Green, FontFace::Gothic, right, PanelText::TimeLeft},
        {"Label7", "Time Out", 8, 128, 137, 25, Red, FontFace::Gothic, centre, PanelText::TimeOutNotice},
        {"Label1", "得点", 8, 176, 49, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label5", "0", 8, 208, 137, 25, Green, FontFace::Gothic, right, PanelText::Score},
    };
    for (const LabelLayout& l : layout) {
        const LabelLook look{l.colour, QColor(Qt::black), JapaneseFont(l.face, 15.75), l.align, Qt::AlignVCenter, false};
        auto* label = new LaidOutLabel(panel);
        StyleLabel(*label, QString::fromLatin1(l.name),
                   QRect(PictureBorder + l.left, PictureBorder + l.top, l.width, l.height), look,
                   QString::fromUtf8(l.text));
        FitLabel(*label, {}, AlsoShown(l.written, label->font()));
        // A fixed size keeps a new text from asking the panel to lay out again.
        label->setFixedSize(label->size());
        // Every game counts the time down through the same texts.
        label->Prepare(l.written == PanelText::TimeLeft ? CountdownTexts() : QStringList{label->text()});
        if (l.written)
            labels_[*l.written] = label;
    }
    labels_[PanelText::TimeOutNotice]->hide();
}

void MainWindow::BuildMenus()
{
    auto add = [](QMenu* menu, const QString& name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        return action;
    };
    auto submenu = [](QWidget* parent, const char* name, const char* caption) {
        auto* menu = new QMenu(QString::fromUtf8(caption), parent);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu* game = submenu(menuBar(), "M_Game", "ｹﾞｰﾑ(&G)");
    menuBar()->addMenu(game);
    QAction* start = add(game, "M_Game_Start", "ゲーム開始(&S)");

    QMenu* change = submenu(game, "M_Game_Change", "レベル変更");
    game->addMenu(change);
    ShowOnlyCheckMarks(*change);
    for (Level level : AllLevels) {
        const LevelInfo& info = InfoOf(level);
        QAction* a = add(change, LevelItemName("M_Game_Change_", info), info.MenuCaption);
        a->setCheckable(true);
        a->setChecked(level == Level::First);
        levelActions_.push_back(a);
    }

    QMenu* rank = submenu(game, "M_Game_Rank", "ランキング表示(&R)");
    game->addMenu(rank);
    for (Level level : AllLevels) {
        const LevelInfo& info = InfoOf(level);
        rankActions_.push_back(add(rank, LevelItemName("M_Game_Rank_", info), info.MenuCaption));
    }

    QAction* stop = add(game, "M_Game_Stop", "ゲーム中断");
    stop->setEnabled(false);
    QAction* restart = add(game, "M_Game_Restart", "ゲーム再開");
    restart->setVisible(false);
    game->addSeparator()->setObjectName(QStringLiteral("Sen1"));
    quit_ = add(game, "M_Game_End", "ゲーム終了(&X)");

    QMenu* data = submenu(menuBar(), "M_Data", "ﾃﾞｰﾀ(&D)");
    menuBar()->addMenu(data);
    QMenu* reset = submenu(data, "M_Data_New", "ランキングデータ初期化");
    data->addMenu(reset);
    reset_ = add(reset, "M_Data_New_Yes", "OK");
    add(reset, "M_Data_New_No", "NO!"); // no handler: choosing it only closes the menu

    QMenu* help = submenu(menuBar(), "M_Help", "ﾍﾙﾌﾟ(&H)");
    menuBar()->addMenu(help);
    QAction* about = add(help, "M_Help_About", "ZUbi叩きについて(&A)");
    connect(about, &QAction::triggered, this, [this] { ShowAbout(); });

    actions_[GameCommand::Start] = start;
    actions_[GameCommand::LevelMenu] = change->menuAction();
    actions_[GameCommand::Pause] = stop;
    actions_[GameCommand::Resume] = restart;
}

void MainWindow::Load()
{
    if (!control_)
        throw std::logic_error("the main window loads once it is connected to the game");
    control_->Load();
    AddOwnCaption(*this);
    CenterOnScreen();
}

void MainWindow::CenterOnScreen()
{
    layout()->activate(); // the fixed size, menu bar included, before the window is first shown
    CentreOnScreen(*this, size());
}

void MainWindow::ShowAbout()
{
    AboutWindow about(this);
    about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (control_)
        control_->CloseWindow();
}

void MainWindow::SetPanelText(PanelText label, const std::string& utf8)
{
    QLabel* l = labels_.at(label);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (l->text() == text)
        return; // the same text twice costs a layout and a paint, and shows nothing new
    l->setText(text);
    // The score answers a strike and is on screen now; the others change with the tick and are
    // painted with the board at the next event step.
    if (label == PanelText::Score)
        l->repaint();
}

void MainWindow::SetPanelTextVisible(PanelText label, bool visible)
{
    labels_.at(label)->setVisible(visible);
}

void MainWindow::SetCommandEnabled(GameCommand item, bool enabled)
{
    actions_.at(item)->setEnabled(enabled);
}

void MainWindow::SetCommandVisible(GameCommand item, bool visible)
{
    actions_.at(item)->setVisible(visible);
}

void MainWindow::SetLevelChecked(Level level, bool checked)
{
    levelActions_.at(LevelIndex(level))->setChecked(checked);
}

} // namespace zubi
