#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QLabel;

namespace lists {

// An indexed array of picture elements on a window, as an animating window holds its frames:
// element 0 is the window's own label; the others are created beside it, hidden, and
// destroyed by index. Each element has a place (its label's position), a tag and a picture.
class ImageElements {
public:
    explicit ImageElements(QLabel* element0);
    ~ImageElements();
    ImageElements(const ImageElements&) = delete;
    ImageElements& operator=(const ImageElements&) = delete;

    int count() const { return int(m_elements.size()); }
    bool valid() const { return !m_elements.isEmpty() && m_elements.first(); }
    QLabel* element(int index) const;

    // Creates element index (which must be count()) beside element 0, hidden.
    QLabel* create(int index);
    // Destroys elements 1 and up.
    void destroyAboveFirst();

    QString tag(int index) const;
    void setTag(int index, const QString& tag);
    QPixmap picture(int index) const;
    void setPicture(int index, const QPixmap& picture);

private:
    QList<QPointer<QLabel>> m_elements;
    QStringList m_tags;
};

} // namespace lists
