#include "ui/StatusBar.h"

#include "ui/ElidedLabel.h"
#include "ui/Twips.h"

#include <algorithm>
#include <numeric>

#include <QEvent>
#include <QLabel>

namespace ui {

namespace {
constexpr int kMargin = 2;  // around the row of panels
constexpr int kSpacing = 3; // between two panels
constexpr int kMinimumWidth = 60;
} // namespace

StatusBar::StatusBar(int panelCount, QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    // The panels are placed by relayout(), not by the bar's own layout: they share the width
    // by their texts, which a box layout with stretch factors does not do.
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new ElidedLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panels.append(label);
        m_fixedWidths.append(0);
    }
    keepOneLine();
}

void StatusBar::keepOneLine() {
    // A layout asks the bar's own inner layout, not heightForWidth(), for its height, and that
    // one holds no panel: without a least height the bar would get none.
    setMinimumHeight(lineHeight() + 2 * kMargin);
}

void StatusBar::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) keepOneLine();
}

QString StatusBar::panelText(int panel) const {
    if (panel < 1 || panel > m_panels.size()) return {};
    return m_panels[panel - 1]->text();
}

void StatusBar::setPanelText(int panel, const QString& text, Qt::TextElideMode elide) {
    if (panel < 1 || panel > m_panels.size()) return;
    ElidedLabel* l = m_panels[panel - 1];
    if (l->text() == text && l->elideMode() == elide) return;
    const int before = heightForWidth(width());
    l->setText(text);
    l->setElideMode(elide);
    l->setToolTip(elide == Qt::ElideNone ? QString() : text);
    relayout();
    if (heightForWidth(width()) != before)
        updateGeometry(); // the owner gives the bar the height its texts need
}

void StatusBar::setPanelWidth(int panel, int widthTwips) {
    if (panel < 1 || panel > m_panels.size() || widthTwips < 0) return;
    m_fixedWidths[panel - 1] = twipsToPixels(widthTwips);
    relayout();
    updateGeometry();
}

int StatusBar::naturalWidth(const QLabel* label) const {
    // The text in one line, its frame, and the indent a framed label keeps on its left.
    const QFontMetrics fm = label->fontMetrics();
    const int text = label->text().isEmpty() ? 0 : fm.horizontalAdvance(label->text());
    return std::max(kMinimumWidth, text + 2 * label->frameWidth() + fm.horizontalAdvance(u'x'));
}

bool StatusBar::elided(int index) const {
    return m_panels[index]->elideMode() != Qt::ElideNone;
}

int StatusBar::lineHeight() const {
    int h = fontMetrics().height() + 4;
    for (const QLabel* l : m_panels)
        h = std::max(h, l->fontMetrics().height() + 2 * l->frameWidth() + 2);
    return h;
}

StatusBar::Plan StatusBar::plan(int width) const {
    Plan p;
    const int n = m_panels.size();
    p.widths.fill(0, n);
    p.wrapped.fill(false, n);
    int avail = width - 2 * kMargin - kSpacing * std::max(0, n - 1);
    QList<int> stretching;
    QList<int> natural(n);
    for (int i = 0; i < n; ++i) {
        natural[i] = naturalWidth(m_panels[i]);
        if (m_fixedWidths[i] > 0) {
            p.widths[i] = m_fixedWidths[i];
            p.wrapped[i] = natural[i] > m_fixedWidths[i] && !elided(i);
            avail -= m_fixedWidths[i];
        } else {
            stretching.append(i);
        }
    }
    avail = std::max(avail, 0);
    const int total = std::accumulate(stretching.cbegin(), stretching.cend(), 0,
                                      [&natural](int sum, int i) { return sum + natural[i]; });
    if (total <= avail) {
        // Every text fits: the longest keep their width, the others share what is left.
        std::sort(stretching.begin(), stretching.end(),
                  [&natural](int a, int b) { return natural[a] > natural[b]; });
        int left = avail;
        int count = int(stretching.size());
        int k = 0;
        for (; k < stretching.size() && natural[stretching[k]] * count > left; ++k) {
            p.widths[stretching[k]] = natural[stretching[k]];
            left -= natural[stretching[k]];
            --count;
        }
        for (int j = k; j < stretching.size(); ++j, --count) {
            p.widths[stretching[j]] = left / count;
            left -= left / count;
        }
    } else {
        // Too narrow for every text in one line: the short ones keep theirs, the long ones
        // share the rest and wrap (or are shortened).
        std::sort(stretching.begin(), stretching.end(),
                  [&natural](int a, int b) { return natural[a] < natural[b]; });
        int left = avail;
        int count = int(stretching.size());
        int k = 0;
        for (; k < stretching.size() && natural[stretching[k]] * count <= left; ++k) {
            p.widths[stretching[k]] = natural[stretching[k]];
            left -= natural[stretching[k]];
            --count;
        }
        for (int j = k; j < stretching.size(); ++j, --count) {
            p.widths[stretching[j]] = std::max(1, left / count);
            p.wrapped[stretching[j]] = !elided(stretching[j]);
            left -= left / count;
        }
    }
    p.height = lineHeight();
    for (int i = 0; i < n; ++i) {
        if (!p.wrapped[i]) continue;
        // The height of the wrapped text, measured as the label will show it.
        const QLabel* l = m_panels[i];
        const QFontMetrics fm = l->fontMetrics();
        const int inner =
            std::max(1, p.widths[i] - 2 * l->frameWidth() - fm.horizontalAdvance(u'x'));
        const int textHeight =
            fm.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap, l->text()).height();
        p.height = std::max(p.height, textHeight + 2 * l->frameWidth() + 2);
    }
    p.height += 2 * kMargin;
    return p;
}

int StatusBar::heightForWidth(int width) const {
    return std::max(minimumHeight(), plan(width).height);
}

QSize StatusBar::sizeHint() const {
    int w = 2 * kMargin;
    for (int i = 0; i < m_panels.size(); ++i)
        w += (m_fixedWidths[i] > 0 ? m_fixedWidths[i] : naturalWidth(m_panels[i])) + kSpacing;
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize StatusBar::minimumSizeHint() const {
    return {2 * kMargin + int(m_panels.size()) * 8, lineHeight() + 2 * kMargin};
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    relayout();
}

void StatusBar::relayout() {
    const Plan p = plan(width());
    const int h = std::max(1, height() - 2 * kMargin);
    int x = kMargin;
    for (int i = 0; i < m_panels.size(); ++i) {
        QLabel* l = m_panels[i];
        l->setWordWrap(p.wrapped[i]);
        l->setGeometry(x, kMargin, p.widths[i], h);
        x += p.widths[i] + kSpacing;
    }
}

} // namespace ui
