// LaidOutLabel.h: a plain-text label that lays out each text it shows once and paints every
// later showing of it from that layout.
#pragma once

#include <QLabel>
#include <QStringList>

#include <map>
#include <memory>

class QTextLayout;

namespace zubi {

// Paints exactly as QLabel does for a one-line plain text without frame, margin, indent or
// word wrap; any other label or text is painted by QLabel itself. Up to `capacity` layouts are
// kept; past that the oldest half of the texts is laid out afresh when shown again.
class LaidOutLabel final : public QLabel {
public:
    explicit LaidOutLabel(QWidget* parent, int capacity = 512);
    ~LaidOutLabel() override;

    // Lays out these texts now, so that showing one of them later costs no layout.
    void Prepare(const QStringList& texts);
    // Texts laid out since the label was made or its font changed.
    int Layouts() const { return layouts_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Laid;
    bool Simple(const QString& text) const;
    const Laid& LaidOut(const QString& text, const QFont& font);

    int capacity_;
    int layouts_ = 0;
    uint64_t uses_ = 0;
    std::map<QString, std::unique_ptr<Laid>> laid_;
};

} // namespace zubi
