#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace simnet {

// A WMI object path: [\\server\namespace:]Class[.Key=value[,Key=value]] or Class=value
// (the single key of the class). Values: "text" (backslash escapes), 'text' ('' or \'
// escapes), numbers, true and false.
struct ObjectPath {
    QString server;
    QString nameSpace;
    QString className;
    QList<std::pair<QString, QVariant>> keys; // empty name: the class's single key
    bool singleton = false;                   // Class=@

    bool isClass() const { return keys.isEmpty() && !singleton; }

    // Nullopt when the text is not a path.
    static std::optional<ObjectPath> parse(const QString& text);
    // Class.Key="value" with the value quoted so that it reads back as itself.
    static QString format(const QString& className,
                          const QList<std::pair<QString, QVariant>>& keys);
    // The same object: class without regard to case, keys matched as values.
    bool sameObject(const ObjectPath& other) const;
    // A text that every path naming the same object shares (sameObject implies equal texts),
    // for finding candidates by hash; paths with equal texts still need sameObject. Nullopt
    // when a key is named twice, which no such text can stand for.
    std::optional<QString> matchKey() const;
};

} // namespace simnet
