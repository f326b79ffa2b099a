// LaidOutLabelTest.cpp: a label painted from its kept layouts shows every pixel a QLabel shows,
// at device scales 1, 1.5 and 2, for every text the side panel writes, and lays out each text
// only once however often it is painted.
#include "widgets/Fonts.h"
#include "widgets/LabelFactory.h"
#include "widgets/LaidOutLabel.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace zubi {
namespace {

struct Look {
    const char* what;
    FontFace face;
    Qt::Alignment align;
    QSize size;
};

const Look Looks[] = {
    {"countdown and score, right", FontFace::Gothic, Qt::AlignRight, {137, 25}},
    {"level name, centre", FontFace::Mincho, Qt::AlignHCenter, {137, 25}},
    {"caption, left", FontFace::Gothic, Qt::AlignLeft, {49, 25}},
    {"narrower than its text", FontFace::Gothic, Qt::AlignRight, {20, 12}},
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.what;
}

QStringList PanelTexts()
{
    QStringList texts;
    for (int t = 0; t <= 200; ++t)
        texts << QString::number(t);
    for (int score = 210; score <= 20000; score += 10)
        texts << QString::number(score);
    texts << QStringLiteral("初級") << QStringLiteral("中級") << QStringLiteral("上級") << QStringLiteral("Time Out")
          << QStringLiteral("レベル") << QStringLiteral("時間") << QStringLiteral("得点");
    return texts;
}

void Style(QLabel& label, const Look& look)
{
    StyleLabel(label, QStringLiteral("L"), QRect(QPoint(0, 0), look.size),
               LabelLook{QColor(0, 255, 0), QColor(Qt::black), JapaneseFont(look.face, 15.75), look.align,
                         Qt::AlignVCenter, false});
}

QImage Painted(QLabel& label, qreal scale)
{
    QImage image((QSizeF(label.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::red);
    label.render(&image);
    return image;
}

class LaidOut : public ::testing::TestWithParam<Look> {};

TEST_P(LaidOut, EveryPanelTextShowsAsAQLabelShowsItAndIsLaidOutOnce)
{
    QLabel plain;
    LaidOutLabel kept(nullptr);
    Style(plain, GetParam());
    Style(kept, GetParam());
    int differing = 0;
    QString first;
    for (const QString& text : PanelTexts()) {
        plain.setText(text);
        kept.setText(text);
        const int before = kept.Layouts();
        for (qreal scale : {1.0, 1.5, 2.0}) {
            const QImage expected = Painted(plain, scale);
            for (int again = 0; again < 2; ++again) {
                if (Painted(kept, scale) != expected && differing++ == 0)
                    first = QStringLiteral("\"%1\" at scale %2").arg(text).arg(scale);
            }
        }
        EXPECT_EQ(kept.Layouts(), before + 1) << "\"" << text.toStdString() << "\" laid out again";
    }
    EXPECT_EQ(differing, 0) << "first difference: " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PanelLooks, LaidOut, ::testing::ValuesIn(Looks),
                         [](const auto& info) { return "Look" + std::to_string(info.index); });

TEST(LaidOutLabel, APreparedTextIsNotLaidOutWhenPainted)
{
    LaidOutLabel label(nullptr);
    Style(label, Looks[0]);
    label.Prepare({QStringLiteral("199"), QStringLiteral("198")});
    EXPECT_EQ(label.Layouts(), 2);
    label.setText(QStringLiteral("198"));
    Painted(label, 1.0);
    EXPECT_EQ(label.Layouts(), 2) << "a prepared text was laid out again at its paint";
}

TEST(LaidOutLabel, ANewFontLaysOutAgainAndKeepsTheLookOfAQLabel)
{
    QLabel plain;
    LaidOutLabel kept(nullptr);
    Style(plain, Looks[0]);
    Style(kept, Looks[0]);
    plain.setText(QStringLiteral("120"));
    kept.setText(QStringLiteral("120"));
    Painted(kept, 1.0);
    QFont smaller = kept.font();
    smaller.setPixelSize(12);
    plain.setFont(smaller);
    kept.setFont(smaller);
    EXPECT_EQ(Painted(kept, 1.0), Painted(plain, 1.0)) << "painted from the layout of the old font";
}

TEST(LaidOutLabel, BeyondItsCapacityItForgetsTheOldestTextsOnly)
{
    LaidOutLabel label(nullptr, 4);
    Style(label, Looks[0]);
    for (const char* text : {"1", "2", "3", "4"}) {
        label.setText(QString::fromLatin1(text));
        Painted(label, 1.0);
    }
    label.setText(QStringLiteral("4"));
    Painted(label, 1.0);
    label.setText(QStringLiteral("5")); // makes room: "1" and "2" go
    Painted(label, 1.0);
    const int laid = label.Layouts();
    label.setText(QStringLiteral("4"));
    Painted(label, 1.0);
    EXPECT_EQ(label.Layouts(), laid) << "the most recent text was forgotten";
    label.setText(QStringLiteral("1"));
    Painted(label, 1.0);
    EXPECT_EQ(label.Layouts(), laid + 1);
}

} // namespace
} // namespace zubi
