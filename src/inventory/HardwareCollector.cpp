#include "inventory/HardwareCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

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

QString leftTrimmed(const QString& text) {
    qsizetype b = 0;
    while (b < text.size() && text[b] == QLatin1Char(' '))
        ++b;
    return text.mid(b);
}

QString rightTrimmed(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.left(e);
}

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
    try {
        objHwSet = services.InstancesOf(QStringLiteral("Win32_Bios"), kQueryFlags);
    } catch (const PlatformError&) {
        NoHw = 1;
    }
}

Collected HardwareCollector::CollectHardware(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating hardware(s)..."));
    Class1set(services);
    bool failed = NoHw == 1;
    if (!failed) {
        int count = 0;
        try {
            count = objHwSet.Count();
        } catch (const PlatformError&) {
            failed = true; // a missing class, or a failing query, shows here
        }
        if (failed || count == 0) {
            NoHw = 1;
            w.ShowStatus2(QString());
            w.ShowStatus3(QStringLiteral(" Empty or Missing Class"));
            w.progressLabel()->setText(QStringLiteral("End enumerating..."));
        }
        // A range of 0 to 0 would turn the bar into a busy indicator.
        if (!failed) w.progressBar()->setMaximum(std::max(1, count));
    }
    if (NoHw == 1) {
        w.recordNoInfo();
        objHwSet = wmi::ObjectSet();
        return failed ? Collected::Failed : Collected::NoItems;
    }

    // Only a computer whose every set was read to its end is complete.
    QString fault;
    int counter = 0;
    try {
        for (auto it = objHwSet.begin(); it != objHwSet.end(); ++it) {
            const wmi::Object bios = *it;
            w.progressBar()->setValue(++counter);
            biosRecords(w, services, property(bios, "Name"), &fault);
        }
    } catch (const PlatformError& e) {
        // A walk that fails before its first BIOS recorded nothing: no information.
        if (counter == 0) {
            NoHw = 1;
            w.recordNoInfo();
        }
        fault = e.description();
    }
    objHwSet = wmi::ObjectSet();
    if (fault.isEmpty()) return Collected::All;
    w.ShowStatus2(QString());
    w.progressLabel()->setText(fault);
    return Collected::Failed;
}

void HardwareCollector::biosRecords(InventoryWindow& w, const wmi::Services& services,
                                    const QVariant& biosName, QString* fault) {
    int ordinal = 0;
    try {
        const wmi::ObjectSet processors = services.InstancesOf(QStringLiteral("Win32_Processor"));
        for (auto it = processors.begin(); it != processors.end(); ++it) {
            const wmi::Object cpu = *it;
            processorRecords(w, services, biosName, ++ordinal,
                             {property(cpu, "Name"), property(cpu, "MaxClockSpeed")}, fault);
        }
    } catch (const PlatformError& e) {
        *fault = e.description();
    }
    // No processor read (none there, or the set failed): one record with the processor's
    // null texts, so that the BIOS is never listed without its row and line.
    if (ordinal == 0) processorRecords(w, services, biosName, 1, {}, fault);
}

void HardwareCollector::processorRecords(InventoryWindow& w, const wmi::Services& services,
                                         const QVariant& biosName, int ordinal,
                                         const Processor& processor, QString* fault) {
    int system = 0;
    try {
        const wmi::ObjectSet systems = services.InstancesOf(QStringLiteral("Win32_ComputerSystem"));
        for (auto it = systems.begin(); it != systems.end(); ++it) {
            const wmi::Object cs = *it;
            System values;
            const QString memory = memoryMegabytes(property(cs, "TotalPhysicalMemory"));
            if (!memory.isEmpty()) values.memory = memory;
            const QVariant model = property(cs, "Model");
            if (model.isValid()) values.model = rightTrimmed(model.toString());
            const QVariant role = property(cs, "DomainRole");
            if (role.isValid()) values.role = domainRoleName(role);
            const QVariant user = property(cs, "UserName");
            if (user.isValid()) values.user = user.toString();
            record(w, biosName, ordinal, ++system, processor, values);
        }
    } catch (const PlatformError& e) {
        *fault = e.description();
    }
    // No computer-system record: the null texts, never the previous record's values.
    if (system == 0) record(w, biosName, ordinal, 1, processor, System());
}

void HardwareCollector::record(InventoryWindow& w, const QVariant& biosName, int ordinal,
                               int system, const Processor& processor, const System& values) {
    const QString bios = biosName.isValid() ? biosName.toString() : QStringLiteral("No Bios Name");
    const QString cpu = processor.name.isValid() ? leftTrimmed(processor.name.toString())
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
