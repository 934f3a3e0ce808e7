#pragma once

#include "platform/simnet/MethodContext.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace simnet {

// What the model knows of WMI classes beyond the file's data: key properties, superclass,
// and the methods with their handlers. A new class comes as data plus a registration here.
class ClassCatalog {
public:
    struct Method {
        QString name;
        QStringList parameters; // in-parameters in call order
        bool isStatic = false;
        MethodHandler handler;
        // Reads only (GetOwner): not kept in the computer's method log.
        bool readOnly = false;
    };

    // The catalogue with the built-in classes and methods registered.
    static ClassCatalog& instance();

    void registerClass(const QString& name, const QStringList& keys,
                       const QString& superclass = {});
    void registerMethod(const QString& className, Method method);

    // Key properties of a class; {"Name"} for a class the catalogue does not know.
    QStringList keys(QStringView className) const;
    QString superclass(QStringView className) const;
    bool derivesFrom(QStringView className, QStringView base) const;
    // The method of the class or of one of its superclasses; null when none.
    const Method* findMethod(QStringView className, QStringView method) const;

private:
    ClassCatalog() = default;
    struct ClassInfo {
        QString name;
        QStringList keys;
        QString superclass;
        QHash<QString, Method> methods; // lower-case name
    };
    ClassInfo& info(const QString& className);
    QHash<QString, ClassInfo> m_classes; // lower-case name
};

} // namespace simnet
