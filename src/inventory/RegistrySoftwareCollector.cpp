/*
 * Lists the subkeys of the computer's uninstall key through the WMI registry provider's EnumKey,
 * then reads four values of each subkey through the remote registry API into one row shared by
 * list, log and table. connected must run first so that m_provider holds the provider.
 * CollectRegistrySoftware then calls subkeyRow per name, which connects, checks the key, reads
 * values and clears the row fields before and after. RegistryStatus is shared state that each
 * registry access overwrites, and registryCell chooses the shown text from whatever status the
 * last access left.
 */
#include "inventory/RegistrySoftwareCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "inventory/InventoryWindow.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Services.h"

#include <QLabel>
#include <QProgressBar>

namespace inventory {

namespace {

// The four values of a subkey, in list and table order after the subkey's own name.
struct Value {
    const char* name;
    const char* missingText;
};
constexpr Value kValues[] = {{"DisplayName", "No Display Name"},
                             {"DisplayVersion", "No Display Version"},
                             {"Publisher", "No Publisher"},
                             {"InstallDate", "No Install Date"}};

} // namespace

// The status alone chooses the shown text: 5 shows the rights text, 0 the value, 1 the missing
// text, and any other code leaves the cell empty. Example: status 0 with an empty value shows an
// empty cell but stores the missing text.
RegistryCell registryCell(int RegistryStatus, const QVariant& value, const QString& missingText) {
    const QString text = value.isValid() ? value.toString() : QString();
    RegistryCell cell;
    switch (RegistryStatus) {
    case 5:
        cell.listText = QStringLiteral("No Sufficient Rights");
        break;
    case 0:
        cell.listText = text;
        break;
    case 1:
        cell.listText = missingText;
        break;
    default:
        break; // the key was not found, the computer did not answer: an empty cell
    }
    // The stored text ignores the status, so status 5 with an unset value stores the missing text.
    cell.stored = consoles::safeLogField(text.isEmpty() ? missingText : text);
    return cell;
}

QString RegistrySoftwareCollector::uninstallKey() {
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
}

void RegistrySoftwareCollector::connected(const wmi::Services& services) {
    m_provider = services.Get(QStringLiteral("StdRegProv"));
}

Collected RegistrySoftwareCollector::CollectRegistrySoftware(InventoryWindow& w) {
    w.ShowStatus2(QStringLiteral("Enumerating SoftwareReg(s)..."));
    QStringList names;
    QString failure;
    try {
        const wmi::Object out = m_provider.ExecMethod_(
            QStringLiteral("EnumKey"),
            {{QStringLiteral("hDefKey"), QVariant::fromValue(qint32(registry::HKEY_LOCAL_MACHINE))},
             {QStringLiteral("sSubKeyName"), uninstallKey()}});
        // A non-zero ReturnValue counts as a failure even when sNames is present.
        const qint64 returnValue = out.property(QStringLiteral("ReturnValue")).toLongLong();
        if (returnValue != 0)
            failure = QStringLiteral("EnumKey returned %1").arg(returnValue);
        else if (out.hasProperty(QStringLiteral("sNames")))
            names = out.property(QStringLiteral("sNames")).toStringList();
    } catch (const PlatformError& e) {
        failure = e.description();
    }
    // A failure returns before the progress bar is touched and records the computer as without
    // information.
    if (!failure.isEmpty()) {
        // A key that could not be read is a computer without information, not an empty one.
        NoSoftReg = 1;
        w.recordNoInfo();
        w.ShowStatus2(QString());
        w.progressLabel()->setText(failure);
        return Collected::Failed;
    }

    w.paintTick(); // the key listing behind, the subkeys ahead
    QProgressBar* bar = w.progressBar();
    bar->setValue(0);
    // The maximum is at least 1: no names gives a maximum of 1, which the marker row fills with
    // setValue(1), and three names step the bar 1, 2, 3.
    bar->setMaximum(std::max<qsizetype>(1, names.size()));
    if (names.isEmpty()) {
        // The marker row: built like a subkey row, without any registry access.
        InventoryWindow::ItemRecord item;
        item.cells << QStringLiteral("No Subkey Found");
        item.icon = InventoryWindow::itemIcon();
        item.values << consoles::safeLogField(QStringLiteral("No Sub key"));
        for (const Value& v : kValues) {
            item.cells << QLatin1String(v.missingText);
            item.values << consoles::safeLogField(QLatin1String(v.missingText));
        }
        for (const QVariant& v : item.values)
            item.logFields << v.toString();
        bar->setValue(1);
        w.recordItem(item);
        // pumpEvents returning false means the window closed; rows already recorded stay.
        return w.pumpEvents() ? Collected::All : Collected::WindowClosed;
    }
    int counter = 0;
    for (const QString& name : names) {
        bar->setValue(++counter);
        subkeyRow(w, name);
        if (!w.pumpEvents()) return Collected::WindowClosed;
    }
    return Collected::All;
}

void RegistrySoftwareCollector::subkeyRow(InventoryWindow& w, const QString& name) {
    // Clearing first leaves unread fields invalid, so a subkey that is not present cannot show the
    // previous subkey's values.
    clearRow();
    // The trailing backslash makes the full path end like uninstallKey().
    strKeyPathFull = uninstallKey() + name + QLatin1Char('\\');
    ConnectRemoteRegistry(w.StrServer);

    InventoryWindow::ItemRecord item;
    item.cells << name;
    item.icon = InventoryWindow::itemIcon();
    Chaine0 = consoles::safeLogField(name);
    item.values << Chaine0;
    QVariant* fields[] = {&ResultLireFirst, &ResultLireSecond, &ResultLireTree, &ResultLireFour};
    QString* texts[] = {&Chaine1, &Chaine2, &Chaine3, &Chaine4};
    for (int i = 0; i < 4; ++i) {
        // DisplayName, then ReadDisplayVersion, ReadPublisher, ReadInstallDate: a subkey that
        // is not present is not read, and each cell follows the status the last access left.
        if (KeyPresent) *fields[i] = readValue(QLatin1String(kValues[i].name));
        // When the key is absent, all four cells share the connect or open code; otherwise each
        // cell follows its own read's status.
        const RegistryCell cell =
            registryCell(RegistryStatus, *fields[i], QLatin1String(kValues[i].missingText));
        item.cells << cell.listText;
        *texts[i] = cell.stored;
        item.values << cell.stored;
    }
    // ComputerKey is closed only after a successful connection, and only after all four reads have
    // used it.
    if (ConnectStatus) registry::RegCloseKey(ComputerKey);
    for (const QVariant& v : item.values)
        item.logFields << v.toString();
    w.recordItem(item);
    clearRow();
}

void RegistrySoftwareCollector::ConnectRemoteRegistry(const QString& server) {
    registry::HKEY key = 0;
    const long rc = registry::RegConnectRegistry(server, registry::HKEY_LOCAL_MACHINE, key);
    ConnectStatus = rc == 0;
    if (ConnectStatus) {
        ComputerKey = key;
        CheckKeyPresent();
    } else {
        // The cells follow this connection's own code, not what the previous subkey left.
        KeyPresent = false;
        // The connect code itself becomes the status, so a code of 5 shows "No Sufficient Rights"
        // in every cell of the row.
        RegistryStatus = int(rc);
    }
}

void RegistrySoftwareCollector::CheckKeyPresent() {
    registry::HKEY key = 0;
    // The key is opened only to test that it is present and is closed at once; readValue reads by
    // path from ComputerKey.
    const long rc = registry::RegOpenKey(ComputerKey, strKeyPathFull, key);
    RegistryStatus = int(rc);
    KeyPresent = rc == 0;
    if (KeyPresent) registry::RegCloseKey(key);
}

QVariant RegistrySoftwareCollector::readValue(const QString& valueName) {
    const registry::RegistryString r =
        registry::ReadRegistryString(ComputerKey, strKeyPathFull, valueName);
    // Each read overwrites the status, and the next cell's text depends on it.
    RegistryStatus = r.status;
    return r.value;
}

void RegistrySoftwareCollector::clearRow() {
    for (QString* s : {&Chaine0, &Chaine1, &Chaine2, &Chaine3, &Chaine4})
        s->clear();
    for (QVariant* v : {&ResultLireFirst, &ResultLireSecond, &ResultLireTree, &ResultLireFour})
        *v = QVariant();
}

} // namespace inventory
