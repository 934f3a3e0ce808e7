// The performance-data stand-in: counter paths, the statuses of what a path names, value
// series stepping and wrapping, the browse catalogue and the open fault.
#include "support/TestProgramFolder.h"

#include "platform/pdh/Catalogue.h"
#include "platform/pdh/CounterPath.h"
#include "platform/pdh/Pdh.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/Network.h"

#include <QtTest>

using namespace pdh;

namespace {

// ADMIN01 (the workstation) and SRV01 answer with counters; SRV02 does not answer.
const char* const kNetwork = R"json({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [
    {"name": "ADMIN01", "domain": "LAB", "address": "127.0.10.10",
     "counters": [
       {"object": "Memory", "counter": "Available MBytes", "level": 100, "values": [512, 500]}
     ]},
    {"name": "SRV01", "domain": "LAB", "address": "127.0.10.1",
     "counters": [
       {"object": "Processor", "instance": "_Total", "counter": "% Processor Time", "level": 100,
        "values": [1, 2, 3]},
       {"object": "Processor", "instance": "0", "counter": "% Processor Time", "level": 100,
        "values": [5, 5, 7]},
       {"object": "Processor", "instance": "0", "counter": "% Interrupt Time", "level": 300,
        "values": [0.5], "status": [3221228474]},
       {"object": "Process", "instance": "svchost", "counter": "ID Process", "level": 100,
        "values": [800]},
       {"object": "Process", "instance": "svchost", "counter": "ID Process", "level": 100,
        "values": [1200]},
       {"object": "Process", "instance": "a(b)", "counter": "ID Process", "level": 100,
        "values": [42]},
       {"object": "System", "counter": "Context Switches/sec", "level": 400, "values": [900]},
       {"object": "Memory", "counter": "Available MBytes", "level": 100, "values": [1024],
        "status": [0]},
       {"object": "Cache", "counter": "Copy Reads/sec", "level": 200, "values": []}
     ]},
    {"name": "SRV02", "domain": "LAB", "address": "127.0.10.2", "answers": false,
     "counters": [{"object": "Memory", "counter": "Available MBytes", "values": [1]}]}
  ]
})json";

// Pairs a counter's value with the status its read reported, so one read can be checked on both.
struct Reading {
    double value;
    quint32 status;
};

// Reads a counter's current value and status. Reads do not step a series; only PdhCollectQueryData
// does. That is why two reads in the same round agree.
Reading readCounter(quint32 counter) {
    quint32 status = 0;
    const double v = PdhVbGetDoubleCounterValue(counter, &status);
    return {v, status};
}

} // namespace

// Each test runs between init, which loads kNetwork and opens m_query against it, and cleanup,
// which closes that query and checks that no query of any test is left open.
class TestPdh : public QObject {
    Q_OBJECT

    TestProgramFolder m_folder;
    // Handle of the query opened by init. A test that closes it itself sets it back to 0, so
    // cleanup does not close it a second time.
    quint32 m_query = 0;

    // The JSON is written into the program folder first because reloadNetwork reads the network
    // from there. Reversing the two calls would reload the old network.
    void useNetwork(const QByteArray& json) {
        m_folder.writeNetwork(json);
        simnet::reloadNetwork();
    }
    // The status from PdhVbAddCounter is dropped. statuses() shows that a counter handle is handed
    // out even when the path fails, so callers use this only for paths known to resolve.
    quint32 add(const QString& path) {
        quint32 counter = 0;
        PdhVbAddCounter(m_query, path, &counter);
        return counter;
    }

private slots:
    void init() {
        useNetwork(kNetwork);
        QCOMPARE(PdhOpenQuery(QString(), 1, &m_query), ERROR_SUCCESS);
        QVERIFY(m_query != 0);
    }
    // openQueryCount() reaching 0 proves that every extra query a test opened was closed by that
    // test as well.
    void cleanup() {
        if (m_query) PdhCloseQuery(m_query);
        m_query = 0;
        QCOMPARE(openQueryCount(), 0);
    }

    // Rows for the parse and rebuild round trip. Invalid rows fill the remaining columns only
    // because every row needs all columns; paths() returns before fetching them.
    void paths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("counter");
        QTest::newRow("full") << R"(\\SRV01\Processor(_Total)\% Processor Time)" << true << "SRV01"
                              << "Processor"
                              << "_Total" << 0 << "% Processor Time";
        QTest::newRow("no machine") << R"(\Memory\Available MBytes)" << true << ""
                                    << "Memory"
                                    << "" << 0 << "Available MBytes";
        // The inner parentheses stay part of the instance name instead of ending it early.
        QTest::newRow("parentheses in the instance") << R"(\Process(a(b))\ID Process)" << true << ""
                                                     << "Process"
                                                     << "a(b)" << 0 << "ID Process";
        // The "#1" suffix is split off into index 1, leaving the bare instance name "svchost".
        QTest::newRow("second instance")
            << R"(\\SRV01\Process(svchost#1)\ID Process)" << true << "SRV01"
            << "Process"
            << "svchost" << 1 << "ID Process";
        // "#y" is not a number, so the whole "x#y" stays the instance and the index stays 0.
        QTest::newRow("hash without number") << R"(\Process(x#y)\C)" << true << ""
                                             << "Process"
                                             << "x#y" << 0 << "C";
        // A slash inside the counter name is an ordinary character, not a separator.
        QTest::newRow("slash in the counter") << R"(\System\Context Switches/sec)" << true << ""
                                              << "System"
                                              << "" << 0 << "Context Switches/sec";
        // Rejected paths include: no leading backslash, a machine with nothing after it, an object
        // with no counter, an unclosed parenthesis, an empty machine name, an empty object name,
        // an empty counter, an empty instance and the empty string.
        for (const char* bad :
             {R"(Memory\Available MBytes)", R"(\\SRV01)", R"(\Memory)", R"(\Process(a\C)",
              R"(\\\Memory\A)", R"(\(x)\C)", R"(\Memory\)", R"(\Process()\C)", ""})
            QTest::newRow(bad) << bad << false << ""
                               << ""
                               << "" << 0 << "";
    }
    // Besides the fields, makeCounterPath must rebuild exactly the text that was parsed. For
    // example, instance "svchost" with index 1 comes back as "svchost#1".
    void paths() {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        const std::optional<CounterPath> p = parseCounterPath(path);
        QCOMPARE(p.has_value(), valid);
        if (!valid) return;
        QFETCH(QString, machine);
        QFETCH(QString, object);
        QFETCH(QString, instance);
        QFETCH(int, index);
        QFETCH(QString, counter);
        QCOMPARE(p->machine, machine);
        QCOMPARE(p->object, object);
        QCOMPARE(p->instance, instance);
        QCOMPARE(p->index, index);
        QCOMPARE(p->counter, counter);
        QCOMPARE(makeCounterPath(*p), path);
    }

    // Lookups ignore case, and a path without a machine names the workstation ADMIN01. SRV02 is
    // listed but does not answer, so it gets the same status as an unknown machine. svchost has
    // only the series #0 and #1, so "#2" finds no instance.
    void statuses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<quint32>("status");
        QTest::newRow("known") << R"(\\SRV01\Processor(_Total)\% Processor Time)" << ERROR_SUCCESS;
        QTest::newRow("any case") << R"(\\srv01\PROCESSOR(_total)\% processor time)"
                                  << ERROR_SUCCESS;
        QTest::newRow("workstation") << R"(\Memory\Available MBytes)" << ERROR_SUCCESS;
        QTest::newRow("workstation by name")
            << R"(\\ADMIN01\Memory\Available MBytes)" << ERROR_SUCCESS;
        QTest::newRow("unknown machine")
            << R"(\\NOSUCH\Memory\Available MBytes)" << PDH_CSTATUS_NO_MACHINE;
        QTest::newRow("not answering")
            << R"(\\SRV02\Memory\Available MBytes)" << PDH_CSTATUS_NO_MACHINE;
        QTest::newRow("unknown object") << R"(\\SRV01\Thread(0)\Priority)" << PDH_CSTATUS_NO_OBJECT;
        QTest::newRow("unknown counter")
            << R"(\\SRV01\Processor(_Total)\Ticks)" << PDH_CSTATUS_NO_COUNTER;
        QTest::newRow("unknown instance")
            << R"(\\SRV01\Processor(9)\% Processor Time)" << PDH_CSTATUS_NO_INSTANCE;
        QTest::newRow("instance left out")
            << R"(\\SRV01\Processor\% Processor Time)" << PDH_CSTATUS_NO_INSTANCE;
        QTest::newRow("third of two")
            << R"(\\SRV01\Process(svchost#2)\ID Process)" << PDH_CSTATUS_NO_INSTANCE;
        QTest::newRow("no path") << "Memory" << PDH_CSTATUS_BAD_COUNTERNAME;
    }
    // Even a failed add yields a nonzero counter. Every read of such a counter reports the add's
    // status with value 0. A good path reads NEW_DATA after its first collection, and
    // counterPathOf returns the path exactly as it was given, case included.
    void statuses() {
        QFETCH(QString, path);
        QFETCH(quint32, status);
        quint32 counter = 0;
        QCOMPARE(PdhVbAddCounter(m_query, path, &counter), status);
        QVERIFY(counter != 0);
        QCOMPARE(PdhCollectQueryData(m_query), ERROR_SUCCESS);
        const Reading r = readCounter(counter);
        QCOMPARE(r.status, status == ERROR_SUCCESS ? PDH_CSTATUS_NEW_DATA : status);
        if (status != ERROR_SUCCESS) QCOMPARE(r.value, 0.0);
        QCOMPARE(counterPathOf(counter), path);
    }

    // Each collection advances each series one step and wraps after its last value, so [1, 2, 3]
    // reads 1, 2, 3, 1. A value equal to the previous one reads VALID_DATA instead of NEW_DATA.
    // Before any collection the status is PDH_INVALID_DATA.
    void collectionsStepEverySeriesOnceAndWrap() {
        const quint32 total = add(R"(\\SRV01\Processor(_Total)\% Processor Time)");
        const quint32 twice = add(R"(\\SRV01\Processor(_Total)\% Processor Time)");
        const quint32 cpu0 = add(R"(\\SRV01\Processor(0)\% Processor Time)");
        QCOMPARE(readCounter(total).status, PDH_INVALID_DATA); // nothing collected yet
        QList<double> seen;
        QList<quint32> statuses;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(PdhCollectQueryData(m_query), ERROR_SUCCESS);
            seen << readCounter(total).value;
            // A second counter on the same path in the same query does not make the series step
            // twice in one collection.
            QCOMPARE(readCounter(twice).value, readCounter(total).value);
            statuses << readCounter(cpu0).status;
        }
        QCOMPARE(seen, QList<double>({1, 2, 3, 1}));
        // 5 new, 5 again, 7 new, 5 new
        QCOMPARE(statuses, QList<quint32>({PDH_CSTATUS_NEW_DATA, PDH_CSTATUS_VALID_DATA,
                                           PDH_CSTATUS_NEW_DATA, PDH_CSTATUS_NEW_DATA}));

        // Another query keeps its own place in the same series.
        quint32 other = 0;
        // A newly opened query starts at the first value of the series, although m_query has
        // already moved past it.
        QCOMPARE(PdhOpenQuery(QString(), 1, &other), ERROR_SUCCESS);
        quint32 otherTotal = 0;
        PdhVbAddCounter(other, R"(\\SRV01\Processor(_Total)\% Processor Time)", &otherTotal);
        PdhCollectQueryData(other);
        QCOMPARE(readCounter(otherTotal).value, 1.0);
        PdhCloseQuery(other);
    }

    // A series' listed status replaces the stepping status. Interrupt lists its own status, reads
    // PDH_CSTATUS_INVALID_DATA and has value 0. A series with no values also reads
    // PDH_CSTATUS_INVALID_DATA.
    void aSeriesStatusIsTheSeriesOwn() {
        const quint32 interrupt = add(R"(\\SRV01\Processor(0)\% Interrupt Time)");
        const quint32 memory = add(R"(\\SRV01\Memory\Available MBytes)");
        const quint32 empty = add(R"(\\SRV01\Cache\Copy Reads/sec)");
        PdhCollectQueryData(m_query);
        QCOMPARE(readCounter(interrupt).status, PDH_CSTATUS_INVALID_DATA);
        QCOMPARE(readCounter(interrupt).value, 0.0);
        PdhCollectQueryData(m_query);
        QCOMPARE(readCounter(memory).status, PDH_CSTATUS_VALID_DATA); // listed as 0, even the first
        QCOMPARE(readCounter(memory).value, 1024.0);
        QCOMPARE(readCounter(empty).status, PDH_CSTATUS_INVALID_DATA);
    }

    // Whether a machine answers is checked at every collection, not only when the counter is
    // added.
    void aMachineThatStopsAnsweringReadsNoMachine() {
        const quint32 total = add(R"(\\SRV01\Processor(_Total)\% Processor Time)");
        PdhCollectQueryData(m_query);
        QCOMPARE(readCounter(total).status, PDH_CSTATUS_NEW_DATA);
        // The flag is changed in the live network without a reload, so the query and its counter
        // stay in place.
        simnet::network().findComputer(QStringLiteral("SRV01"))->info().answers = false;
        PdhCollectQueryData(m_query);
        QCOMPARE(readCounter(total).status, PDH_CSTATUS_NO_MACHINE);
        QCOMPARE(readCounter(total).value, 0.0);
    }

    // A query with no counters gives PDH_NO_DATA on collection. After a close, every call with
    // that handle reports PDH_INVALID_HANDLE, including a second close and reads of the query's
    // counters.
    void closedHandlesAreInvalid() {
        const quint32 total = add(R"(\\SRV01\Processor(_Total)\% Processor Time)");
        quint32 empty = 0;
        QCOMPARE(PdhOpenQuery(QString(), 1, &empty), ERROR_SUCCESS);
        QCOMPARE(PdhCollectQueryData(empty), PDH_NO_DATA);
        QCOMPARE(PdhCloseQuery(empty), ERROR_SUCCESS);
        QCOMPARE(PdhCloseQuery(m_query), ERROR_SUCCESS);
        QCOMPARE(PdhCollectQueryData(m_query), PDH_INVALID_HANDLE);
        QCOMPARE(readCounter(total).status, PDH_INVALID_HANDLE);
        quint32 counter = 0;
        QCOMPARE(PdhVbAddCounter(m_query, R"(\Memory\Available MBytes)", &counter),
                 PDH_INVALID_HANDLE);
        QCOMPARE(PdhCloseQuery(m_query), PDH_INVALID_HANDLE);
        // The query is already closed, so clearing the handle keeps cleanup from closing it again.
        m_query = 0;
    }

    // Only machines that answer are listed, so SRV02 is left out. Objects appear once each, in
    // file order, filtered by the levels of their counters. At PERF_DETAIL_NOVICE only Processor,
    // Process and Memory remain, since they have level-100 counters; System at 400 and Cache at
    // 200 drop out. A level of 0 lists every object.
    void catalogueByDetailLevel() {
        QStringList machines;
        QCOMPARE(enumMachines(&machines), ERROR_SUCCESS);
        QCOMPARE(machines, QStringList({"ADMIN01", "SRV01"}));

        QStringList objects;
        QCOMPARE(enumObjects("SRV01", PERF_DETAIL_NOVICE, &objects), ERROR_SUCCESS);
        QCOMPARE(objects, QStringList({"Processor", "Process", "Memory"}));
        QCOMPARE(enumObjects("SRV01", 0, &objects), ERROR_SUCCESS);
        QCOMPARE(objects, QStringList({"Processor", "Process", "System", "Memory", "Cache"}));
        QCOMPARE(enumObjects("", PERF_DETAIL_WIZARD, &objects), ERROR_SUCCESS);
        QCOMPARE(objects, QStringList({"Memory"}));
        QCOMPARE(enumObjects("SRV02", 0, &objects), PDH_CSTATUS_NO_MACHINE);

        QStringList counters;
        // The object name matches without regard to case. "% Interrupt Time" is level 300, so it
        // is left out at PERF_DETAIL_ADVANCED and included at PERF_DETAIL_EXPERT.
        QCOMPARE(enumCounters("SRV01", "processor", PERF_DETAIL_ADVANCED, &counters),
                 ERROR_SUCCESS);
        QCOMPARE(counters, QStringList({"% Processor Time"}));
        QCOMPARE(enumCounters("SRV01", "Processor", PERF_DETAIL_EXPERT, &counters), ERROR_SUCCESS);
        QCOMPARE(counters, QStringList({"% Processor Time", "% Interrupt Time"}));
        QCOMPARE(enumCounters("SRV01", "Thread", 0, &counters), PDH_CSTATUS_NO_OBJECT);

        QStringList instances;
        QCOMPARE(enumInstances("SRV01", "Processor", &instances), ERROR_SUCCESS);
        QCOMPARE(instances, QStringList({"_Total", "0"}));
        // Two series named svchost become the instances "svchost" and "svchost#1". An object
        // without instances gives an empty list.
        QCOMPARE(enumInstances("SRV01", "Process", &instances), ERROR_SUCCESS);
        QCOMPARE(instances, QStringList({"svchost", "svchost#1", "a(b)"}));
        QCOMPARE(enumInstances("SRV01", "Memory", &instances), ERROR_SUCCESS);
        QCOMPARE(instances, QStringList());

        // The second instance of a name reads its own series.
        const quint32 second = add(R"(\\SRV01\Process(svchost#1)\ID Process)");
        PdhCollectQueryData(m_query);
        QCOMPARE(readCounter(second).value, 1200.0);
    }

    // Faults are spliced into kNetwork by text replacement, so the search text must match
    // kNetwork's spelling exactly. A workstation fault without an error gives
    // PDH_MEMORY_ALLOCATION_FAILURE. A fault on ADMIN01's own computer entry returns the error it
    // lists.
    void anOpenFaultFailsTheOpen_data() {
        QTest::addColumn<QByteArray>("network");
        QTest::addColumn<quint32>("status");
        QByteArray onWorkstation = kNetwork;
        onWorkstation.replace(R"("logon": "LAB\\admin"})",
                              R"("logon": "LAB\\admin", "faults": [{"at": "pdhOpen"}]})");
        QTest::newRow("workstation") << onWorkstation << PDH_MEMORY_ALLOCATION_FAILURE;
        QByteArray onComputer = kNetwork;
        onComputer.replace(R"("address": "127.0.10.10",)",
                           R"("address": "127.0.10.10", "faults": [{"at": "pdhOpen",
                              "error": "0xC0000BBD"}],)");
        QTest::newRow("its computer") << onComputer << quint32(0xC0000BBD);
    }
    // init's query is closed first so that openQueryCount() can be 0 afterwards. A failed open
    // must leave the handle at 0 and add no query.
    void anOpenFaultFailsTheOpen() {
        QFETCH(QByteArray, network);
        QFETCH(quint32, status);
        PdhCloseQuery(m_query);
        m_query = 0;
        useNetwork(network);
        QCOMPARE(simnet::networkLoadError(), QString());
        quint32 query = 0;
        QCOMPARE(PdhOpenQuery(QString(), 1, &query), status);
        QCOMPARE(query, 0u);
        QCOMPARE(openQueryCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPdh)
#include "tst_pdh.moc"
