#pragma once

#include "platform/directory/AdsError.h"

#include <QString>

namespace directory {

// One child object of a domain container: its "Class" and "Name". A property the directory
// does not hold cannot be read (PropertyNotFound).
class DirectoryChild {
public:
    DirectoryChild(QString className, QString name)
        : m_class(std::move(className)), m_name(std::move(name)) {}

    QString Class() const { return read(m_class); }
    QString Name() const { return read(m_name); }

private:
    static QString read(const QString& value) {
        if (value.isEmpty()) throw error(PropertyNotFound);
        return value;
    }

    QString m_class;
    QString m_name;
};

} // namespace directory
