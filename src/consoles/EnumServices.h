#pragma once

#include <QString>
#include <QStringList>

// The names of a computer's Win32 services through the service control manager.
namespace EnumServices {

// state: 1 (active: not stopped) or 3 (all). An empty server is the local computer. True with
// the names, in the manager's order, on success; false, `names` untouched, on every failure
// (the manager's own failures show their message box first, as the callers expect).
bool EnumServiceNames(quint32 state, const QString& server, QStringList& names);

} // namespace EnumServices
