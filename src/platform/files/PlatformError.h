#pragma once

#include <QString>
#include <stdexcept>

// Error raised by the platform stand-ins: Windows' number and text, as the windows show them.
class PlatformError : public std::runtime_error {
public:
    PlatformError(qint64 number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description) {}

    qint64 number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    qint64 m_number;
    QString m_description;
};
