// LaidOutLabel.h: a plain-text label that lays out and draws each text it shows once and paints
// every later showing of it from that drawing.
#pragma once

#include <QImage>
#include <QLabel>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

namespace zubi {

// Paints exactly as QLabel does for a one-line plain text without frame, margin, indent or
// word wrap; any other label or text is painted by QLabel itself. On an opaque solid background,
// painted to whole device pixels, a text prepared or shown a second time is drawn once into a
// picture of its ink, and later paints copy that picture. Up to `capacity` texts are kept; past
// that the oldest half of them is laid out and drawn afresh when shown again.
class LaidOutLabel final : public QLabel {
public:
    explicit LaidOutLabel(QWidget* parent, int capacity = 512);
    ~LaidOutLabel() override;

    // Lays out these texts now and draws them for the screen the label is on, so that showing
    // one of them later costs neither a layout nor a drawing of its glyphs.
    void Prepare(const QStringList& texts);
    // Texts laid out since the label was made or its font changed.
    int Layouts() const { return layouts_; }
    // Texts drawn glyph by glyph, into a kept picture or straight onto the screen where none
    // can be kept, since the label was made or its font changed.
    int Drawings() const { return drawings_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Laid;
    struct Look;
    bool Simple(const QString& text) const;
    Laid& LaidOut(const QString& text, const QFont& font);
    std::optional<Look> LookAt(qreal scale, QImage::Format format) const;
    std::optional<Look> LookOn(QPainter& painter) const;
    // Draws the picture of `laid` for `look` unless it has one; false where it cannot be kept.
    bool Keep(Laid& laid, const Look& look);
    void DrawLine(QPainter& painter, const Laid& laid) const;

    int capacity_;
    int layouts_ = 0;
    int drawings_ = 0;
    uint64_t uses_ = 0;
    std::map<QString, std::unique_ptr<Laid>> laid_;
};

} // namespace zubi
