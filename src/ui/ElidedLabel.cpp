#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    update();
}

QRect ElidedLabel::textRect() const {
    // As QLabel places its text: inside the frame and the margin, and a framed label keeps half
    // an "x" of indent on the side it is aligned to.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int shift = indent();
    if (shift < 0 && frameWidth() > 0) shift = fontMetrics().horizontalAdvance(u'x') / 2;
    if (shift > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        if (a & Qt::AlignLeft) r.setLeft(r.left() + shift);
        if (a & Qt::AlignRight) r.setRight(r.right() - shift);
    }
    return r;
}

void ElidedLabel::setShortenedPart(const QString& part) {
    if (part == m_part) return;
    m_part = part;
    update();
}

QString ElidedLabel::shownText() const {
    const QString whole = text();
    if (m_mode == Qt::ElideNone || wordWrap()) return whole;
    const QFontMetrics fm = fontMetrics();
    const int room = std::max(0, textRect().width());
    if (fm.horizontalAdvance(whole) <= room) return whole;
    const qsizetype at = m_part.isEmpty() ? -1 : whole.indexOf(m_part);
    if (at >= 0) {
        const QString head = whole.left(at);
        const QString tail = whole.mid(at + m_part.size());
        // The part's share of the room; a pixel less each time the joined text still runs
        // over (its letters may join more tightly or loosely than apart).
        int left = room - fm.horizontalAdvance(head) - fm.horizontalAdvance(tail);
        // Too little room for a sign that something was left out: the whole text gives way.
        const int least = 3 * fm.horizontalAdvance(QChar(0x2026));
        for (int tries = 0; left >= least && tries < 8; ++tries, --left) {
            const QString shown = head + fm.elidedText(m_part, m_mode, left) + tail;
            if (fm.horizontalAdvance(shown) <= room) return shown;
        }
    }
    return fm.elidedText(whole, m_mode, room);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    if (m_mode == Qt::ElideNone || wordWrap() || textFormat() != Qt::PlainText) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, textRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                              Qt::TextSingleLine,
                          palette(), isEnabled(), shownText(), foregroundRole());
}

} // namespace ui
