// LabelFitTest.cpp: every fixed label of every window shows its whole text, in the faces the
// game resolves, with the layout's line breaks: the lines as word wrap lays them out at the
// label's width, and the ink of the text drawn as the label draws it, but without its clipping.
#include "ranking/Letters.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingWindow.h"
#include "tests/CaseName.h"
#include "tests/ui/WiredMainWindow.h"
#include "ui/AboutWindow.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtMath>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace zubi {
namespace {

// The lines of a text as word wrap lays it out at the label's width, each trimmed.
QStringList LaidOutLines(const QLabel& label, const QString& text)
{
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

constexpr int Margin = 10;

int Flags(const QLabel& label)
{
    return static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
}

// The text drawn as the label draws it, black on white, but not clipped to the label: the
// label's rectangle starts at (Margin, Margin).
QImage Unclipped(const QLabel& label, const QString& text, qreal scale)
{
    QImage image((QSizeF(label.size() + QSize(2 * Margin, 2 * Margin)) * scale).toSize(),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(Margin, Margin), label.size()), Flags(label) | Qt::TextDontClip, text);
    return image;
}

// Device pixels holding ink outside the label's rectangle: ink that the label cuts off.
int InkOutside(const QImage& image, QSize label, qreal scale)
{
    const QRect inside(QPoint(qCeil(Margin * scale), qCeil(Margin * scale)),
                       QPoint(qFloor((Margin + label.width()) * scale) - 1, qFloor((Margin + label.height()) * scale) - 1));
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !inside.contains(x, y) && qGray(image.pixel(x, y)) < 250;
    return outside;
}

// The label as it paints itself, in the same colours: the check above draws what it draws.
QImage AsPainted(const QLabel& label, const QString& text)
{
    QLabel twin;
    twin.setFont(label.font());
    twin.setAlignment(label.alignment());
    twin.setWordWrap(label.wordWrap());
    twin.setTextFormat(Qt::PlainText);
    twin.setFixedSize(label.size());
    QPalette colours = twin.palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Window, Qt::white);
    twin.setPalette(colours);
    twin.setAutoFillBackground(true);
    twin.setText(text);
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    twin.render(&image);
    return image;
}

struct FitCase {
    const char* window; // "Form1", "Form4", "Form3"
    const char* label;
    const char* shown;  // a text the game writes; null: the layout's own text
    std::vector<const char*> lines;
    const char* what = nullptr; // what the shown text is, for the case's name
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.window << "." << c.label << " \"" << (c.shown ? c.shown : "(layout text)") << "\"";
}

class LabelFit : public ::testing::TestWithParam<FitCase> {
protected:
    static void SetUpTestSuite()
    {
        form1 = std::make_unique<test::WiredMainWindow>();
        ranking = std::make_unique<RankingState>();
        ranking->Table = DefaultTable();
        BuildLetters(ranking->Letters);
        form4 = std::make_unique<RankingWindow>(*ranking, std::filesystem::temp_directory_path(), nullptr);
        form4->Open(RankingMode::RankIn, Level::First, 0);
        form3 = std::make_unique<AboutWindow>(nullptr);
    }
    static void TearDownTestSuite()
    {
        form3.reset();
        form4.reset();
        ranking.reset();
        form1.reset();
    }
    static QWidget* Window(const char* name)
    {
        const std::string n = name;
        return n == "Form1" ? static_cast<QWidget*>(&form1->window) : n == "Form4" ? static_cast<QWidget*>(form4.get()) : form3.get();
    }

    static inline std::unique_ptr<test::WiredMainWindow> form1;
    static inline std::unique_ptr<RankingState> ranking;
    static inline std::unique_ptr<RankingWindow> form4;
    static inline std::unique_ptr<AboutWindow> form3;
};

TEST_P(LabelFit, EveryLineIsWholeAndNoneIsLost)
{
    const FitCase& c = GetParam();
    auto* label = Window(c.window)->findChild<QLabel*>(QString::fromUtf8(c.label));
    ASSERT_NE(label, nullptr);
    const QString text = c.shown ? QString::fromUtf8(c.shown) : label->text();
    ASSERT_FALSE(text.isEmpty());

    QStringList expected;
    for (const char* l : c.lines)
        expected << QString::fromUtf8(l);
    EXPECT_EQ(LaidOutLines(*label, text), expected) << "line breaks at " << label->font().pixelSize() << " px";

    for (qreal scale : {1.0, 1.5, 2.0})
        EXPECT_EQ(InkOutside(Unclipped(*label, text, scale), label->size(), scale), 0)
            << "ink cut off at scale " << scale << ", " << label->font().pixelSize() << " px in "
            << label->width() << " x " << label->height();

    const QImage drawn = Unclipped(*label, text, 1.0).copy(QRect(QPoint(Margin, Margin), label->size()));
    EXPECT_EQ(AsPainted(*label, text), drawn.convertToFormat(QImage::Format_RGB32))
        << "the label paints its text elsewhere than measured";
}

// clang-format off
const FitCase Cases[] = {
    // The main window's side panel.
    {"Form1", "Label8", nullptr, {"レベル"}},
    {"Form1", "Label9", nullptr, {"初級"}},
    {"Form1", "Label9", "中級", {"中級"}, "MiddleLevel"},
    {"Form1", "Label9", "上級", {"上級"}, "TopLevel"},
    {"Form1", "Label3", nullptr, {"時間"}},
    {"Form1", "Label4", nullptr, {"200"}},
    {"Form1", "Label7", nullptr, {"Time Out"}},
    {"Form1", "Label1", nullptr, {"得点"}},
    {"Form1", "Label5", nullptr, {"0"}},
    {"Form1", "Label5", "20000", {"20000"}, "HighestScore"},
    // The ranking window.
    {"Form4", "Label1", nullptr, {"Top of Zubi Hunters"}},
    {"Form4", "Label17", "初級", {"初級"}, "FirstLevel"},
    {"Form4", "Label17", "中級", {"中級"}, "MiddleLevel"},
    {"Form4", "Label17", "上級", {"上級"}, "TopLevel"},
    {"Form4", "Label2", nullptr, {"一位"}},
    {"Form4", "Label6", nullptr, {"五位"}},
    {"Form4", "Label11", nullptr, {"十位"}},
    {"Form4", "Label12(0)", "************", {"************"}, "Placeholder"},
    {"Form4", "Label12(9)", "WWWWWWWW", {"WWWWWWWW"}, "WidestName"},
    {"Form4", "Label12(4)", "MMMMMMMM", {"MMMMMMMM"}, "TallestName"},
    {"Form4", "Label13(0)", "20000", {"20000"}, "HighestScore"},
    {"Form4", "Label18(0)", "滅", {"滅"}, "HighestGrade"},
    {"Form4", "Label18(9)", "並", {"並"}, "LowestGrade"},
    {"Form4", "Label19", nullptr, {"Hitrate"}},
    {"Form4", "Label19", "HitRate", {"HitRate"}, "CapitalR"},
    {"Form4", "Label20", "100", {"100"}, "WholeHitRate"},
    {"Form4", "Label21", nullptr, {"％"}},
    {"Form4", "Label16", nullptr, {"Leftclick to write.", "Rightclick to back"}},
    {"Form4", "Label14", nullptr, {"Rank in!", "Prease your name"}},
    {"Form4", "Label15", "WWWWWWWW", {"WWWWWWWW"}, "WidestName"},
    // About.
    {"Form3", "Label1", nullptr, {"ZUBI叩き Ver 1.0", "by MIRBO"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(AllWindows, LabelFit, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             // Form1_Label9, Form4_Label12_0, and what is shown when it is not the layout's.
                             std::string name = test::Named(info.param.window, "_", test::Spelled(info.param.label));
                             while (name.back() == '_')
                                 name.pop_back();
                             if (info.param.what)
                                 name += std::string("_") + info.param.what;
                             return name;
                         });

} // namespace
} // namespace zubi
