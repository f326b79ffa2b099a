// LaidOutLabelTest.cpp: a label painted from its kept layouts and pictures shows every pixel a
// QLabel shows, at device scales 1, 1.5 and 2, for every text the side panel writes, also where
// it lies on half device pixels or changes colour; and it lays out and draws each text only
// once however often it is painted.
#include "tests/CaseName.h"
#include "widgets/Fonts.h"
#include "widgets/LabelFactory.h"
#include "widgets/LaidOutLabel.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace zubi {
namespace {

// Compares a LaidOutLabel pixel by pixel with a plain QLabel given the same style and text, and
// counts how often it lays out and draws. A look is applied to both labels, both are rendered into
// images at a chosen device scale, and the images must be equal. The counters Layouts and Drawings
// only grow, so the tests read them before and after a paint to tell a fresh drawing from a copied
// picture. The parameterised test covers every panel text in every look; the single tests take the
// first look and cover preparing, position, colour, font and capacity.
struct Look {
    const char* what;
    FontFace face;
    Qt::Alignment align;
    QSize size;
    bool copied; // every text is copied from its picture once drawn, at every scale
};

// The single tests below use Looks[0] by index, so the first row has to stay one whose texts are
// copied. In the last row 21 x 13 becomes 31.5 x 19.5 device pixels at scale 1.5, which leaves the
// label ending in the middle of a pixel.
const Look Looks[] = {
    {"countdown and score, right", FontFace::Gothic, Qt::AlignRight, {137, 25}, true},
    {"level name, centre", FontFace::Mincho, Qt::AlignHCenter, {137, 25}, true},
    {"caption, left", FontFace::Gothic, Qt::AlignLeft, {49, 25}, true},
    {"narrower than its text", FontFace::Gothic, Qt::AlignRight, {20, 12}, false},
    {"narrower, on part of a device pixel at 1.5", FontFace::Gothic, Qt::AlignLeft, {21, 13}, false},
};

// GoogleTest finds this through the argument's namespace and uses it in messages; without it a
// Look would be printed as raw bytes.
void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.what;
}

// No text occurs twice, and the layout count in the test below depends on it: a repeated text
// could be served from its kept layout and add nothing.
QStringList PanelTexts()
{
    QStringList texts;
    for (int t = 0; t <= 200; ++t)
        texts << QString::number(t);
    // Starts at 210 because the countdown loop has already added 0 to 200, which includes the
    // scores up to 200. The two loops give 201 and 1980 texts, and the words bring the list to
    // 2188.
    for (int score = 210; score <= 20000; score += 10)
        texts << QString::number(score);
    texts << QStringLiteral("初級") << QStringLiteral("中級") << QStringLiteral("上級") << QStringLiteral("Time Out")
          << QStringLiteral("レベル") << QStringLiteral("時間") << QStringLiteral("得点");
    return texts;
}

void Style(QLabel& label, const Look& look)
{
    // Takes a QLabel so that the plain label and the LaidOutLabel go through the same call and
    // differ only in how they paint.
    StyleLabel(label, QStringLiteral("L"), QRect(QPoint(0, 0), look.size),
               LabelLook{QColor(0, 255, 0), QColor(Qt::black), JapaneseFont(look.face, 15.75), look.align,
                         Qt::AlignVCenter, false});
}

// The window's backing store is opaque RGB on some platforms and premultiplied ARGB on others.
QImage Painted(QLabel& label, qreal scale, QImage::Format format = QImage::Format_RGB32)
{
    // The image is sized in device pixels and then told its ratio, so the label paints in its own
    // coordinates. A size of 21 x 13 at 1.5 is rounded to 32 x 20 pixels. Whatever a label leaves
    // unpainted stays red and so counts in the comparison.
    QImage image((QSizeF(label.size()) * scale).toSize(), format);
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
        // Read after setText, so the one layout expected below has to come from the first paint.
        // It then serves all twelve paints of the text: three scales, two formats, two showings.
        const int before = kept.Layouts();
        for (qreal scale : {1.0, 1.5, 2.0}) {
            int drawn = 0;
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                const QImage expected = Painted(plain, scale, format);
                for (int again = 0; again < 2; ++again) {
                    // The count goes up only when the images differ, because && skips its right
                    // side otherwise, and only the first difference is described. One check at the
                    // end then reports for some 26,000 comparisons per look.
                    if (Painted(kept, scale, format) != expected && differing++ == 0)
                        first = QStringLiteral("\"%1\" at scale %2 on format %3").arg(text).arg(scale).arg(format);
                }
                // RGB32 has to come first in the format list: its two showings set the count that
                // the other format must leave unchanged.
                if (format == QImage::Format_RGB32)
                    drawn = kept.Drawings();
            }
            // Shown twice, the text has a picture; on the other format it is copied from it.
            if (GetParam().copied) {
                EXPECT_EQ(kept.Drawings(), drawn) << "\"" << text.toStdString() << "\" drawn again at scale " << scale;
            }
        }
        EXPECT_EQ(kept.Layouts(), before + 1) << "\"" << text.toStdString() << "\" laid out again";
    }
    EXPECT_EQ(differing, 0) << "first difference: " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PanelLooks, LaidOut, ::testing::ValuesIn(Looks),
                         test::NamedBy(&Look::what));

TEST(LaidOutLabel, APreparedTextIsNeitherLaidOutNorDrawnWhenPainted)
{
    LaidOutLabel label(nullptr);
    QLabel plain;
    Style(label, Looks[0]);
    Style(plain, Looks[0]);
    // Both counters reach 2 before anything is painted, so the work is done inside Prepare.
    // Showing "198" afterwards must leave them there.
    label.Prepare({QStringLiteral("199"), QStringLiteral("198")});
    EXPECT_EQ(label.Layouts(), 2);
    EXPECT_EQ(label.Drawings(), 2);
    label.setText(QStringLiteral("198"));
    plain.setText(QStringLiteral("198"));
    EXPECT_EQ(Painted(label, 1.0), Painted(plain, 1.0));
    EXPECT_EQ(label.Layouts(), 2) << "a prepared text was laid out again at its paint";
    EXPECT_EQ(label.Drawings(), 2) << "a prepared text was drawn again at its paint";
}

TEST(LaidOutLabel, AnUnpreparedTextIsDrawnStraightOnceThenKeptFromItsSecondShowing)
{
    LaidOutLabel label(nullptr);
    QLabel plain;
    Style(label, Looks[0]);
    Style(plain, Looks[0]);
    label.setText(QStringLiteral("1230"));
    plain.setText(QStringLiteral("1230"));
    const QImage expected = Painted(plain, 1.0);
    // The expected totals over four paints: the first draws straight, the second draws the picture
    // that is kept, and the third and fourth copy it.
    for (int drawings : {1, 2, 2, 2}) {
        EXPECT_EQ(Painted(label, 1.0), expected);
        EXPECT_EQ(label.Drawings(), drawings);
    }
}

// The label inside a window at `offset`, painted with the window at `scale`.
QImage PaintedAt(QLabel& label, QPoint offset, qreal scale)
{
    QWidget window;
    window.resize(label.size() + QSize(offset.x(), offset.y()) + QSize(3, 3));
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, Qt::gray);
    window.setPalette(grey);
    window.setAutoFillBackground(true);
    label.setParent(&window);
    label.move(offset);
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window.render(&image);
    // The label belongs to the caller while the window is local. Without this the window's
    // destructor would delete the label as its child.
    label.setParent(nullptr);
    return image;
}

TEST(LaidOutLabel, OnHalfDevicePixelsItStillShowsWhatAQLabelShows)
{
    struct Case {
        QPoint offset;
        qreal scale;
        bool copied; // from the picture drawn at the first paint
    };
    // A picture can be copied only where the offset lands on whole device pixels. (2,4) at 1.5
    // gives (3,6) and is copied; (3,5) at 1.5 gives (4.5,7.5) and is drawn each time. One broken
    // coordinate is enough: (3,4) at 1.25 gives (3.75,5).
    for (const Case& c : {Case{{3, 5}, 1.5, false}, Case{{2, 4}, 1.5, true}, Case{{3, 5}, 2.0, true},
                          Case{{4, 4}, 1.25, true}, Case{{3, 4}, 1.25, false}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x() << "," << c.offset.y() << " scale " << c.scale);
        QLabel plain;
        LaidOutLabel kept(nullptr);
        Style(plain, Looks[0]);
        Style(kept, Looks[0]);
        plain.setText(QStringLiteral("187"));
        kept.setText(QStringLiteral("187"));
        const QImage expected = PaintedAt(plain, c.offset, c.scale);
        for (int shown = 0; shown < 2; ++shown)
            EXPECT_EQ(PaintedAt(kept, c.offset, c.scale), expected);
        // Read after two paints, because a text gets its picture no later than its second showing;
        // the third paint then shows whether it is copied. The comparison below works both ways,
        // so in the rows marked false the count has to rise.
        const int drawn = kept.Drawings();
        EXPECT_EQ(PaintedAt(kept, c.offset, c.scale), expected);
        EXPECT_EQ(kept.Drawings() == drawn, c.copied);
    }
}

TEST(LaidOutLabel, ANewColourIsDrawnAgain)
{
    QLabel plain;
    LaidOutLabel kept(nullptr);
    Style(plain, Looks[0]);
    Style(kept, Looks[0]);
    plain.setText(QStringLiteral("200"));
    kept.setText(QStringLiteral("200"));
    // Painted twice so that a picture in the old colours exists before the palette changes.
    Painted(kept, 1.0);
    Painted(kept, 1.0);
    // The cast gives both list elements the same type, without which the loop could not deduce
    // one.
    for (QLabel* label : {&plain, static_cast<QLabel*>(&kept)}) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        red.setColor(QPalette::Window, Qt::darkBlue);
        label->setPalette(red);
    }
    EXPECT_EQ(Painted(kept, 1.0), Painted(plain, 1.0)) << "painted from the picture of the old colours";
}

TEST(LaidOutLabel, ANewFontLaysOutAgainAndKeepsTheLookOfAQLabel)
{
    QLabel plain;
    LaidOutLabel kept(nullptr);
    Style(plain, Looks[0]);
    Style(kept, Looks[0]);
    plain.setText(QStringLiteral("120"));
    kept.setText(QStringLiteral("120"));
    // Leaves a layout in the old font behind, which the paint after setFont must not use.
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
    // Painting is what stores a text, so each one is painted and not merely set. After "4" the
    // label is at its capacity.
    for (const char* text : {"1", "2", "3", "4"}) {
        label.setText(QString::fromLatin1(text));
        Painted(label, 1.0);
    }
    label.setText(QStringLiteral("4"));
    Painted(label, 1.0);
    label.setText(QStringLiteral("5")); // makes room: "1" and "2" go
    Painted(label, 1.0);
    // Taken after "5" has made room. From here "4" must add no layout, and "1", which was dropped,
    // must add exactly one.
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
