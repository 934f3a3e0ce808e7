#pragma once

#include <QString>
#include <QVariantMap>

namespace simnet {

// One entry of a domain's directory listing (WinNT:// style): name, class and any other keys.
struct DirectoryEntry {
    QString name;
    QString className; // "class" in the file
    QVariantMap properties;
};

} // namespace simnet
