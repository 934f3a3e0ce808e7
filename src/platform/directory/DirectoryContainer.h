#pragma once

#include "platform/directory/DirectoryChild.h"
#include "platform/simnet/DirectoryEntry.h"
#include "platform/simnet/Fault.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace directory {

// A domain bound as a container: its children in the directory's order (network.json's
// `directory` list of the domain, in file order).
class DirectoryContainer {
public:
    DirectoryContainer(QString domain, QList<simnet::DirectoryEntry> entries,
                       std::optional<simnet::Fault> walkFault);

    const QString& Name() const { return m_domain; }

    // The classes to list, matched without regard to case; empty lists every child.
    void setFilter(const QStringList& classes) { m_filter = classes; }
    const QStringList& filter() const { return m_filter; }

    // The next child, nullopt after the last. Throws PlatformError when the walk fails (a
    // `walk` fault of the domain, after its count of children).
    std::optional<DirectoryChild> next();
    // Starts the walk again from the first child.
    void reset();

private:
    bool wanted(const simnet::DirectoryEntry& e) const;

    QString m_domain;
    QList<simnet::DirectoryEntry> m_entries;
    std::optional<simnet::Fault> m_walkFault;
    QStringList m_filter;
    qsizetype m_position = 0;
    qsizetype m_delivered = 0;
};

} // namespace directory
