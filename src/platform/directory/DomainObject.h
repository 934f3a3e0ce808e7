#pragma once

#include <QString>

namespace directory {

// A domain opened with credentials (the domain interface of OpenDSObject's result).
class DomainObject {
public:
    DomainObject(QString name, QString user) : m_name(std::move(name)), m_user(std::move(user)) {}

    // The domain's name as the network knows it.
    const QString& Name() const { return m_name; }
    // Who opened it: the typed user, or the workstation's logon for an empty one.
    const QString& user() const { return m_user; }

private:
    QString m_name;
    QString m_user;
};

} // namespace directory
