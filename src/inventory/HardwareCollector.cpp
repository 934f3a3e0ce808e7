#include "inventory/HardwareCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

namespace inventory {

// The processor's values as read (invalid: null or unreadable).
struct HardwareCollector::Processor {
    QVariant name;
    QVariant clock;
};

// The computer-system values as shown; null texts where nothing was read.
struct HardwareCollector::System {
    QString memory = QStringLiteral("No Total Physical Memory");
    QString model = QStringLiteral("No Name");
    QString role = QStringLiteral("No Domain Role");
    QString user = QStringLiteral("No User Name");
};

namespace {

QVariant property(const wmi::Object& object, const char* name) {
    return PropertyRead::value(object, QLatin1String(name));
}

// A double column takes the stored value only when it is a number; otherwise NULL.
QVariant numberOrNull(const QString& stored) {
    bool ok = false;
    const qlonglong whole = stored.toLongLong(&ok);
    if (ok) return whole;
    const double real = stored.toDouble(&ok);
    return ok ? QVariant(real) : QVariant();
}

} // namespace

QString HardwareCollector::memoryMegabytes(const QVariant& bytes) {
    if (!bytes.isValid()) return {};
    bool ok = false;
    const quint64 value = bytes.toString().toULongLong(&ok, 10);
    return ok ? QString::number(value / 1048576u) : QString();
}

QString HardwareCollector::domainRoleName(const QVariant& role) {
    static const char* const names[] = {"Standalone_Workstation",   "Member_Workstation",
                                        "Standalone_Server",        "Member_Server",
                                        "Backup_Domain_Controller", "Primary_Domain_Controller"};
    bool ok = false;
    const qlonglong r = role.toLongLong(&ok);
    return ok && r >= 0 && r <= 5 ? QLatin1String(names[r]) : QStringLiteral("Unknown");
}

void HardwareCollector::Class1set(const wmi::Services& services) {
    querySet(objHwSet, NoHw,
             [&] { return services.InstancesOf(QStringLiteral("Win32_Bios"), kQueryFlags); });
}

Collected HardwareCollector::CollectHardware(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating hardware(s)..."));
    Class1set(services);
    // Only a computer whose every set was read to its end is complete: a failure of the
    // processors or systems of a BIOS leaves its text, and the walk goes on.
    SetWalk how;
    how.failureSetsRange = false;
    return collectSet(w, objHwSet, NoHw, how, [&](const wmi::Object& bios, WalkFault& fault) {
        biosRecords(w, services, property(bios, "Name"), &fault);
    });
}

void HardwareCollector::biosRecords(InventoryWindow& w, const wmi::Services& services,
                                    const QVariant& biosName, WalkFault* fault) {
    int ordinal = 0;
    try {
        const wmi::ObjectSet processors = services.InstancesOf(QStringLiteral("Win32_Processor"));
        for (auto it = processors.begin(); it != processors.end(); ++it) {
            const wmi::Object cpu = *it;
            processorRecords(w, services, biosName, ++ordinal,
                             {property(cpu, "Name"), property(cpu, "MaxClockSpeed")}, fault);
        }
    } catch (const PlatformError& e) {
        fault->failed = true;
        fault->text = e.description();
    }
    // No processor read (none there, or the set failed): one record with the processor's
    // null texts, so that the BIOS is never listed without its row and line.
    if (ordinal == 0) processorRecords(w, services, biosName, 1, {}, fault);
}

void HardwareCollector::processorRecords(InventoryWindow& w, const wmi::Services& services,
                                         const QVariant& biosName, int ordinal,
                                         const Processor& processor, WalkFault* fault) {
    int system = 0;
    try {
        const wmi::ObjectSet systems = services.InstancesOf(QStringLiteral("Win32_ComputerSystem"));
        for (auto it = systems.begin(); it != systems.end(); ++it) {
            const wmi::Object cs = *it;
            System values;
            const QString memory = memoryMegabytes(property(cs, "TotalPhysicalMemory"));
            if (!memory.isEmpty()) values.memory = memory;
            const QVariant model = property(cs, "Model");
            if (model.isValid()) values.model = Formats::rightTrimBlanks(model.toString());
            const QVariant role = property(cs, "DomainRole");
            if (role.isValid()) values.role = domainRoleName(role);
            const QVariant user = property(cs, "UserName");
            if (user.isValid()) values.user = user.toString();
            record(w, biosName, ordinal, ++system, processor, values);
        }
    } catch (const PlatformError& e) {
        fault->failed = true;
        fault->text = e.description();
    }
    // No computer-system record: the null texts, never the previous record's values.
    if (system == 0) record(w, biosName, ordinal, 1, processor, System());
}

void HardwareCollector::record(InventoryWindow& w, const QVariant& biosName, int ordinal,
                               int system, const Processor& processor, const System& values) {
    const QString bios = biosName.isValid() ? biosName.toString() : QStringLiteral("No Bios Name");
    const QString cpu = processor.name.isValid()
                            ? Formats::leftTrimBlanks(processor.name.toString())
                            : QStringLiteral("No Processor Name");
    const QString clock = processor.clock.isValid() ? processor.clock.toString()
                                                    : QStringLiteral("No Max Clock Speed");
    // The list tells the records of one BIOS apart: "X (2)" for its second processor, "No
    // Entry" where a further record has no name to show.
    QString item = bios;
    QString cpuCell = cpu;
    if (system > 1) {
        item = biosName.isValid() ? biosName.toString() : QStringLiteral("No Entry");
        if (!processor.name.isValid()) cpuCell = QStringLiteral("No Entry");
    } else if (ordinal > 1) {
        item = biosName.isValid() ? bios + QStringLiteral(" (%1)").arg(ordinal)
                                  : QStringLiteral("No Entry");
    }

    const QString shown[] = {bios,         cpu,         clock,      values.memory,
                             values.model, values.role, values.user};
    QString* const stored[] = {&Chaine0, &Chaine1, &Chaine2, &Chaine3,
                               &Chaine4, &Chaine5, &Chaine6};
    InventoryWindow::ItemRecord r;
    r.cells =
        QStringList{item, cpuCell, clock, values.memory, values.model, values.role, values.user};
    for (int i = 0; i < 7; ++i) {
        *stored[i] = consoles::safeLogField(shown[i]);
        r.logFields << *stored[i];
        r.sqlValues << *stored[i];
        const bool isDouble = w.kind().columns.value(i).isDouble;
        r.values << (isDouble ? numberOrNull(*stored[i]) : QVariant(*stored[i]));
    }
    w.recordItem(r);
}

} // namespace inventory
