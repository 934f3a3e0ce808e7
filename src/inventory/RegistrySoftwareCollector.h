#pragma once

#include "inventory/Collector.h"
#include "platform/registry/RemoteRegistry.h"
#include "platform/wmi/Object.h"

#include <QString>
#include <QVariant>

namespace inventory {

// What a list cell shows and what the stores keep of one uninstall value, given the status of
// the last registry access and the value read (a text when a REG_SZ was read, unset
// otherwise).
struct RegistryCell {
    QString listText; // as shown: the value, "No Sufficient Rights", the missing text or empty
    QString stored;   // the value when it is a non-empty text, else the missing text; cleaned
};
RegistryCell registryCell(int RegistryStatus, const QVariant& value, const QString& missingText);

// The registry software collector: the subkeys of the computer's uninstall key, named by the
// WMI registry provider, each read through the remote registry API (under the workstation's
// own logon) into a list row, a log line and a table row (CollectRegistrySoftware).
class RegistrySoftwareCollector final : public Collector {
public:
    static QString uninstallKey(); // "Software\Microsoft\Windows\CurrentVersion\Uninstall\"

    // The reader's state, as the window keeps it.
    int NoSoftReg = 0;
    bool KeyPresent = false;
    bool ConnectStatus = false;
    registry::HKEY ComputerKey = 0;
    int RegistryStatus = 0;
    QString strKeyPathFull;
    QVariant ResultLireFirst, ResultLireSecond, ResultLireTree, ResultLireFour;
    QString Chaine0, Chaine1, Chaine2, Chaine3, Chaine4;

    Collected CollectRegistrySoftware(InventoryWindow& window);

    void reset() override { NoSoftReg = 0; }
    // Takes the registry provider (StdRegProv) of the root\default connection.
    void connected(const wmi::Services& services) override;
    Collected collect(InventoryWindow& window, const wmi::Services&) override {
        return CollectRegistrySoftware(window);
    }

private:
    void subkeyRow(InventoryWindow& window, const QString& name);
    void ConnectRemoteRegistry(const QString& server);
    void CheckKeyPresent();
    QVariant readValue(const QString& valueName);
    void clearRow();

    wmi::Object m_provider;
};

} // namespace inventory
