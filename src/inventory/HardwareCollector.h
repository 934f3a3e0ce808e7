#pragma once

#include "inventory/Collector.h"
#include "inventory/SetWalk.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>
#include <QVariant>

namespace inventory {

// The hardware collector: for every BIOS of the computer, every processor, and for each
// processor every computer-system record, one record of seven values in the list, the log,
// the table and the SQL temp table (CollectHardware); Class1set runs the BIOS query.
class HardwareCollector final : public Collector {
public:
    // Return at once: the instances come when the set is counted or walked.
    static constexpr int kQueryFlags = 16;

    int NoHw = 0;            // the computer gave no hardware information
    wmi::ObjectSet objHwSet; // the current computer's BIOS set
    // The stored values of the record being written, in column order.
    QString Chaine0, Chaine1, Chaine2, Chaine3, Chaine4, Chaine5, Chaine6;

    // Class1set: the BIOS query on the connection; a failing call sets NoHw.
    void Class1set(const wmi::Services& services);
    Collected CollectHardware(InventoryWindow& window, const wmi::Services& services);

    // A byte count given as decimal text, in whole megabytes as plain digits (integer
    // arithmetic on 64 bits throughout); empty when it is null or not such a count.
    static QString memoryMegabytes(const QVariant& bytes);
    // The name of a DomainRole number; "Unknown" for any other value.
    static QString domainRoleName(const QVariant& role);

    void reset() override { NoHw = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectHardware(window, services);
    }

private:
    struct Processor;
    struct System;
    // The records of one BIOS; a WMI failure on the way goes into *fault.
    void biosRecords(InventoryWindow& window, const wmi::Services& services,
                     const QVariant& biosName, WalkFault* fault);
    void processorRecords(InventoryWindow& window, const wmi::Services& services,
                          const QVariant& biosName, int ordinal, const Processor& processor,
                          WalkFault* fault);
    void record(InventoryWindow& window, const QVariant& biosName, int ordinal, int system,
                const Processor& processor, const System& values);
};

} // namespace inventory
