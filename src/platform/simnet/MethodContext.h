#pragma once

#include "platform/simnet/Computer.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace simnet {

// What a method handler gets: the computer, the class, the target instance (none for a static
// call), the in-parameters by name and room for the out-parameters.
class MethodContext {
public:
    MethodContext(Computer& computer, WmiClass& wmiClass, int index, QVariantMap in, QString caller)
        : m_computer(computer), m_class(wmiClass), m_index(index), m_in(std::move(in)),
          m_caller(std::move(caller)) {}

    Computer& computer() { return m_computer; }
    WmiClass& wmiClass() { return m_class; }
    bool isStatic() const { return m_index < 0; }
    int index() const { return m_index; }
    const Instance& instance() const { return m_class.at(m_index); }
    // The target, ready to change (objects read earlier keep their copy).
    Instance& target() { return m_class.detach(m_index); }

    // An in-parameter by name without regard to case; invalid when not given or null.
    QVariant arg(const QString& name) const;
    bool hasArg(const QString& name) const;
    void setOut(const QString& name, const QVariant& value) { m_out.insert(name, value); }
    const QVariantMap& in() const { return m_in; }
    const QVariantMap& out() const { return m_out; }
    const QString& caller() const { return m_caller; } // "DOMAIN\user" of the connection

private:
    Computer& m_computer;
    WmiClass& m_class;
    int m_index;
    QVariantMap m_in;
    QVariantMap m_out;
    QString m_caller;
};

// A method handler returns the method's ReturnValue; it may throw PlatformError for a call
// WMI itself refuses (a missing required parameter).
using MethodHandler = std::function<qint64(MethodContext&)>;

} // namespace simnet
