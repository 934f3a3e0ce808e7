#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// A label that can keep its text to one line: with an elide mode, a text wider than the
// label is drawn shortened ("/home/…/Inventory.sqlite" in its middle for Qt::ElideMiddle). A
// part named by the owner (a path in an error text) gives way first, so that what follows it
// (the reason) stays whole; else the whole text is shortened. text() is always the whole text;
// the owner puts it in the tooltip. Qt::ElideNone (the default) draws as a plain label does.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_mode; }
    // The part of the text shortened first; none: the whole text is.
    void setShortenedPart(const QString& part);
    // The text as the label draws it at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const; // where QLabel would lay out the text
    Qt::TextElideMode m_mode = Qt::ElideNone;
    QString m_part;
};

} // namespace ui
