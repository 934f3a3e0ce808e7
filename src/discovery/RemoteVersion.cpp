/*
 * Reads a computer's Windows version text from its remote registry and turns that text into an
 * operating-system name. read connects to the machine's HKEY_LOCAL_MACHINE only when asked, opens
 * the version key to test for it, then reads "CurrentVersion" by path through the connected root.
 * systemName is a plain lookup, so callers pass read's version into it.
 */
#include "discovery/RemoteVersion.h"

#include "platform/registry/RemoteRegistry.h"

namespace discovery::RemoteVersion {

namespace {

const QString kVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");

} // namespace

Reading read(const QString& machine, bool readRegistry) {
    Reading r;
    if (readRegistry) {
        registry::HKEY root = 0;
        if (registry::RegConnectRegistry(machine, registry::HKEY_LOCAL_MACHINE, root) ==
            registry::ERROR_SUCCESS) {
            r.connected = true;
            registry::HKEY key = 0;
            // The key is opened only to learn whether it exists; its handle is closed at once and
            // the value is read afresh by path.
            r.keyResult = int(registry::RegOpenKey(root, kVersionKey, key));
            if (r.keyResult == registry::ERROR_SUCCESS) registry::RegCloseKey(key);
            r.keyPresent = r.keyResult == registry::ERROR_SUCCESS;
            if (r.keyPresent) {
                const registry::RegistryString value = registry::ReadRegistryString(
                    root, kVersionKey + QLatin1Char('\\'), QStringLiteral("CurrentVersion"));
                // A nonzero read status leaves the version empty, which systemName turns into "No
                // Information".
                r.version = value.status != 0 ? QString() : value.value.toString();
            } else {
                r.version = QStringLiteral("No Information");
            }
            // Nothing of this computer's connection is left for the next one.
            registry::RegCloseKey(root);
        }
    }
    // Covers both an unticked box and a failed connection: either way connected stays false.
    if (!r.connected) r.version = QStringLiteral("No Access");
    return r;
}

QString systemName(const QString& version) {
    static const struct {
        const char* version;
        const char* name;
    } table[] = {
        {"4.0", "Microsoft Windows NT4"},         {"4.9", "UNIX"},
        {"5.0", "Microsoft Windows 2000"},        {"5.1", "Microsoft Windows XP"},
        {"5.2", "Microsoft Windows 2003 server"}, {"6.0", "Microsoft Windows vista"},
    };
    // Exact match only: "5.1" finds its row, while "5.10" or " 5.1" falls through.
    for (const auto& row : table) {
        if (version == QLatin1String(row.version)) return QString::fromLatin1(row.name);
    }
    return QStringLiteral("No Information");
}

} // namespace discovery::RemoteVersion
