// MainWindow.cpp: the layout of Form1 to the pixel, its menus, and the routing of its events
// into the game core.
#include "ui/MainWindow.h"

#include "core/Strike.h"
#include "ui/AboutWindow.h"
#include "ui/BoardWidget.h"
#include "ui/Fonts.h"
#include "ui/HammerCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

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
    Qt::Alignment align;
    std::optional<PanelLabel> written; // the labels the game writes
};

QImage LoadSpriteSheet()
{
    QImage sheet(QStringLiteral(":/assets/sprites.png"));
    if (sheet.isNull()) {
        // Without its pictures the board still shows and plays, in the back colour.
        sheet = QImage(256, 128, QImage::Format_RGB32);
        sheet.fill(BoardBackColour);
    }
    return sheet;
}

// A ranking that is not there: no table, nothing to show.
class NoRanking final : public RankingCommands {
public:
    void BuildLetters() override {}
    void LoadRanking() override {}
    void CheckRanking() override {}
    void ShowRanking(int) override {}
    void ResetFromMenu() override {}
};

std::unique_ptr<RankingCommands> MakeRanking(const RankingFactory& factory, const GameState& state, QWidget* parent)
{
    if (factory)
        return factory(state, parent);
    return std::make_unique<NoRanking>();
}

} // namespace

MainWindow::MainWindow(MainWindowPorts ports)
    : ports_(std::move(ports)), board_(ports_.state, LoadSpriteSheet()),
      ranking_(MakeRanking(ports_.ranking, ports_.state, this)),
      game_{ports_.state, board_, *this, ports_.clock, ports_.events, ports_.random, *ranking_, ports_.sound},
      control_(game_)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZUBI叩き"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    boardBox_ = new PictureBox(board_.VisibleBoard(), client);
    boardBox_->setObjectName(QStringLiteral("Picture1"));
    boardBox_->move(0, 0);
    board_.VisibleBoard().SetView(boardBox_->View());
    boardBox_->View()->setCursor(HammerCursor());
    boardBox_->View()->onMouseDown = [this](int button, float x, float y) { BoardMouseDown(game_, button, x, y); };

    BuildPanel(client);
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BoardView() const
{
    return boardBox_->View();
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

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter,
                        centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // Label7 comes after Label4 so that it lies above it in the same rectangle.
    const LabelLayout layout[] = {
        {"Label8", "レベル", 8, 8, 65, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label9", "初級", 8, 48, 137, 25, White, FontFace::Mincho, centre, PanelLabel::Label9},
        {"Label3", "時間", 8, 88, 49, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label4", "200", 8, 128, 137, 25, Green, FontFace::Gothic, right, PanelLabel::Label4},
        {"Label7", "Time Out", 8, 128, 137, 25, Red, FontFace::Gothic, centre, PanelLabel::Label7},
        {"Label1", "得点", 8, 176, 49, 25, Yellow, FontFace::Gothic, left, {}},
        {"Label5", "0", 8, 208, 137, 25, Green, FontFace::Gothic, right, PanelLabel::Label5},
    };
    for (const LabelLayout& l : layout) {
        auto* label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(l.name));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(l.text));
        label->setGeometry(2 + l.left, 2 + l.top, l.width, l.height);
        label->setFont(JapaneseFont(l.face, 15.75));
        label->setAlignment(l.align);
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, l.colour);
        label->setPalette(p);
        if (l.written)
            labels_[*l.written] = label;
    }
    labels_[PanelLabel::Label7]->hide();
}

void MainWindow::BuildMenus()
{
    auto add = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto submenu = [](QWidget* parent, const char* name, const char* caption) {
        auto* menu = new QMenu(QString::fromUtf8(caption), parent);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // The start and resume commands run the game loop inside their handler; queueing them
    // lets the menu close before the loop starts.
    auto queued = [this](void (GameControl::*command)()) {
        return [this, command] { QTimer::singleShot(0, this, [this, command] { (control_.*command)(); }); };
    };

    QMenu* game = submenu(menuBar(), "M_Game", "ｹﾞｰﾑ(&G)");
    menuBar()->addMenu(game);
    QAction* start = add(game, "M_Game_Start", "ゲーム開始(&S)");
    connect(start, &QAction::triggered, this, queued(&GameControl::OnStart));

    QMenu* change = submenu(game, "M_Game_Change", "レベル変更");
    game->addMenu(change);
    QAction* first = add(change, "M_Game_Change_First", "初級(&F)");
    QAction* middle = add(change, "M_Game_Change_Middle", "中級(&M)");
    QAction* top = add(change, "M_Game_Change_Top", "上級(&T)");
    int level = 1;
    for (QAction* a : {first, middle, top}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, level] {
            a->setChecked(!a->isChecked()); // the command, not the click, sets the mark
            control_.OnLevel(level);
        });
        ++level;
    }
    first->setChecked(true);

    QMenu* rank = submenu(game, "M_Game_Rank", "ランキング表示(&R)");
    game->addMenu(rank);
    const struct {
        const char* name;
        const char* caption;
        int level;
    } views[] = {{"M_Game_Rank_First", "初級(&F)", 1}, {"M_Game_Rank_Middle", "中級(&M)", 2}, {"M_Game_Rank_Top", "上級(&T)", 3}};
    for (const auto& view : views) {
        const int level = view.level;
        QAction* a = add(rank, view.name, view.caption);
        connect(a, &QAction::triggered, this, [this, level] { ranking_->ShowRanking(level); });
    }

    QAction* stop = add(game, "M_Game_Stop", "ゲーム中断");
    stop->setEnabled(false);
    connect(stop, &QAction::triggered, this, [this] { control_.OnStop(); });
    QAction* restart = add(game, "M_Game_Restart", "ゲーム再開");
    restart->setVisible(false);
    connect(restart, &QAction::triggered, this, queued(&GameControl::OnRestart));
    game->addSeparator()->setObjectName(QStringLiteral("Sen1"));
    QAction* end = add(game, "M_Game_End", "ゲーム終了(&X)");
    connect(end, &QAction::triggered, this, [this] { control_.OnEnd(); });

    QMenu* data = submenu(menuBar(), "M_Data", "ﾃﾞｰﾀ(&D)");
    menuBar()->addMenu(data);
    QMenu* reset = submenu(data, "M_Data_New", "ランキングデータ初期化");
    data->addMenu(reset);
    QAction* yes = add(reset, "M_Data_New_Yes", "OK");
    connect(yes, &QAction::triggered, this, [this] { ranking_->ResetFromMenu(); });
    add(reset, "M_Data_New_No", "NO!");

    QMenu* help = submenu(menuBar(), "M_Help", "ﾍﾙﾌﾟ(&H)");
    menuBar()->addMenu(help);
    QAction* about = add(help, "M_Help_About", "ZUbi叩きについて(&A)");
    connect(about, &QAction::triggered, this, [this] { ShowAbout(); });

    actions_ = {
        {MenuItem::M_Game_Start, start},
        {MenuItem::M_Game_Change, change->menuAction()},
        {MenuItem::M_Game_Change_First, first},
        {MenuItem::M_Game_Change_Middle, middle},
        {MenuItem::M_Game_Change_Top, top},
        {MenuItem::M_Game_Stop, stop},
        {MenuItem::M_Game_Restart, restart},
    };
}

void MainWindow::Load()
{
    control_.OnLoad();
    CenterOnScreen();
}

void MainWindow::CenterOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    layout()->activate(); // the fixed size, menu bar included, before the window is first shown
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void MainWindow::ShowAbout()
{
    AboutWindow about(this);
    about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    control_.OnQueryUnload();
}

void MainWindow::SetLabelText(PanelLabel label, const std::string& utf8)
{
    QLabel* l = labels_.at(label);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (l->text() == text)
        return; // the same text twice costs a layout and a paint, and shows nothing new
    l->setText(text);
    // The score answers a strike and is on screen now; the others change with the tick and are
    // painted with the board at the next event step.
    if (label == PanelLabel::Label5)
        l->repaint();
}

void MainWindow::SetLabelVisible(PanelLabel label, bool visible)
{
    labels_.at(label)->setVisible(visible);
}

void MainWindow::SetMenuEnabled(MenuItem item, bool enabled)
{
    actions_.at(item)->setEnabled(enabled);
}

void MainWindow::SetMenuVisible(MenuItem item, bool visible)
{
    actions_.at(item)->setVisible(visible);
}

void MainWindow::SetMenuChecked(MenuItem item, bool checked)
{
    actions_.at(item)->setChecked(checked);
}

} // namespace zubi
