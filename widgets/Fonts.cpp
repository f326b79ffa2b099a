// Fonts.cpp: picks the named faces where installed, else the IPA stand-ins, else any face
// that covers Japanese.
#include "widgets/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace zubi {
namespace {

// The order of each list is the order of preference, and an empty result means that no installed
// family covers Japanese.
QString PickFamily(FontFace face)
{
    static const QStringList gothic = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                       QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    static const QStringList mincho = {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"),
                                       QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : face == FontFace::Gothic ? gothic : mincho) {
        // Case is ignored in the match, and the list's own spelling is what gets returned.
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty())
        return japanese.first();
    return {};
}

} // namespace

QFont JapaneseFont(FontFace face, double points, bool bold)
{
    // Both faces are looked up once, on the first call for either, so a QGuiApplication must exist
    // by then and fonts installed later go unnoticed.
    static const QString gothic = PickFamily(FontFace::Gothic);
    static const QString mincho = PickFamily(FontFace::Mincho);
    QFont font;
    const QString& family = face == FontFace::Gothic ? gothic : mincho;
    // Without a family the font keeps the application's default, steered only by the style hint.
    if (!family.isEmpty())
        font.setFamily(family);
    font.setStyleHint(face == FontFace::Gothic ? QFont::SansSerif : QFont::Serif);
    // 9 points become 12 pixels; 10 points give 13.33, rounded to 13.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace zubi
