#pragma once

#include <QString>
#include <QVariantMap>

namespace simnet {

// What a method was asked to do, recorded by the model instead of doing it for real.
struct MethodRecord {
    QString className;
    QString method;
    QString path;    // the target instance's path; the class name for a static call
    QVariantMap in;  // in-parameters by name
    QVariantMap out; // out-parameters set by the handler
    qint64 returnValue = 0;
    QString caller; // "DOMAIN\user" of the connection
};

} // namespace simnet
