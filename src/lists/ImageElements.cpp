/*
 * Keeps a list of labels and a list of tags side by side, index for index. The first label is the
 * one given; each label created later copies its parent, object name and geometry. The labels are
 * held through QPointer, so a label deleted elsewhere reads back as null and its picture as an
 * empty pixmap.
 */
#include "lists/ImageElements.h"

#include <QLabel>

namespace lists {

ImageElements::ImageElements(QLabel* element0) {
    m_elements.append(element0);
    m_tags.append(QString());
}

ImageElements::~ImageElements() = default;

QLabel* ImageElements::element(int index) const {
    return index >= 0 && index < m_elements.size() ? m_elements[index].data() : nullptr;
}

QLabel* ImageElements::create(int index) {
    QLabel* first = element(0);
    // Only the next index is accepted, which keeps the indexes contiguous: with count() 3,
    // create(3) adds a label and create(5) gives null. Nothing is created once element 0 has been
    // deleted.
    if (!first || index != m_elements.size())
        return nullptr;
    auto* label = new QLabel(first->parentWidget());
    label->setObjectName(first->objectName());
    label->setGeometry(first->geometry());
    label->hide();
    m_elements.append(label);
    m_tags.append(QString());
    return label;
}

void ImageElements::destroyAboveFirst() {
    while (m_elements.size() > 1) {
        delete m_elements.takeLast().data();
        m_tags.removeLast();
    }
}

QString ImageElements::tag(int index) const { return m_tags.value(index); }

void ImageElements::setTag(int index, const QString& tag) {
    if (index >= 0 && index < m_tags.size())
        m_tags[index] = tag;
}

QPixmap ImageElements::picture(int index) const {
    QLabel* l = element(index);
    return l ? l->pixmap() : QPixmap();
}

void ImageElements::setPicture(int index, const QPixmap& picture) {
    if (QLabel* l = element(index))
        l->setPixmap(picture);
}

} // namespace lists
