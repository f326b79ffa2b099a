// WarningHiDpiTest.cpp: the ranking warning's sign is drawn for the screen's scale, as sharp
// at 1.5 and 2 as at 1: a few flat colours, never a blurred enlargement. Runs with the scale
// its program sets.
#include "ranking/store/SaveResult.h"
#include "ranking/window/SaveWarning.h"
#include "tests/support/ModalHelper.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <cerrno>
#include <gtest/gtest.h>

namespace zubi {
namespace {

TEST(WarningHiDpi, TheSignIsDrawnAtTheScreensScaleInFlatColours)
{
    QPixmap sign;
    test::WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        sign = box->iconPixmap();
        box->close();
    });
    WarnAboutSave(nullptr, SaveResult::Failed("/srv/ztscore.dat", EACCES));

    const qreal scale = qApp->devicePixelRatio();
    ASSERT_GT(scale, 1.0) << "run with a QT_SCALE_FACTOR above 1";
    EXPECT_EQ(sign.devicePixelRatio(), scale);
    EXPECT_EQ(sign.width(), qRound(32 * scale)) << "drawn at 32 logical pixels, then scaled";
    const QImage image = sign.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_LE(colours.size(), 4) << "smoothed edges";
}

} // namespace
} // namespace zubi
