#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

// Small builders the discovery windows place their controls with.
namespace discovery {

template <class W> W* named(W* widget, const QString& name, const QRect& geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// A caption that lets the panel's gradient show through.
inline QLabel* label(QWidget* parent, const QString& name, const QString& text,
                     const QRect& geometry) {
    auto* l = named(new QLabel(text, parent), name, geometry);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace discovery
