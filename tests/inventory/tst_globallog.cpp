// The run-wide log ("Write in global file") as two consoles on one program folder live with it:
// a second console's run of the same kind starts while the first runs and replaces the log, as
// each run does at its start; every line either run writes from then on is in the file the
// log's name leads to. A log whose name comes to lead nowhere, or to what is no regular file,
// fails the computers after it and the run says so at its end.
#include "InventoryTestBase.h"

#include "inventory/FullInvSoft.h"
#include "inventory/TargetList.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "ui/RunPump.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>

using inventory::FullInvSoft;
using inventory::InventoryWindow;

namespace {

constexpr int kProducts = 3;
const char* const kChildFolder = "GLOBAL_LOG_CHILD_FOLDER";
const char* const kChildComputers = "GLOBAL_LOG_CHILD_COMPUTERS"; // "21-26"
const QString kLog = QStringLiteral("Inventory/Software/GlobalSoftwares.log");

QString name(int c) {
    return QStringLiteral("SRV%1").arg(c, 2, 10, QLatin1Char('0'));
}

QStringList names(int first, int last) {
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << name(c);
    return out;
}

QByteArray fixtureNetwork(int computers) {
    QStringList all;
    for (int c = 1; c <= computers; ++c) {
        QStringList products;
        for (int i = 0; i < kProducts; ++i)
            products << QStringLiteral(R"({"Caption": "Product %1", "Version": "1.%1",
                "Vendor": "Acme", "Description": "Tool %1", "InstallDate": "20111201"})")
                            .arg(i);
        all << QStringLiteral(R"({"name": "%1", "domain": "LAB", "wmi": {"root\\cimv2": {
            "Win32_Product": [%2]}, "root\\default": {}}})")
                   .arg(name(c), products.join(QLatin1Char(',')));
    }
    return InventoryTestBase::network(all);
}

InventoryWindow* openWindow() {
    InventoryWindow* w = ui::Forms::open<FullInvSoft>();
    w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    w->checkOneFile()->setChecked(true);
    return w;
}

// A run over the computers as a discovery dialog hands them over.
void runOver(InventoryWindow* w, const QStringList& computers) {
    inventory::TargetList::write(w->kind(), computers);
    w->StrClean = QStringLiteral("0");
    w->GlobalFile = 0;
    w->ReadSelectedServer();
}

// The second console: one run over its computers in the program folder it is given, saying
// each computer as it shows "Completed", then "END" and what panel 3 said at its run's end.
int runChild(const QString& folder, const QString& computers) {
    files::setProgramFolder(folder);
    simnet::reloadNetwork();
    ScriptedInteraction dialogs;
    InventoryWindow* w = openWindow();
    const auto activity = InventoryTestBase::announceCompleted(w);
    const QStringList range = computers.split(QLatin1Char('-'));
    runOver(w, names(range.value(0).toInt(), range.value(1).toInt()));
    std::printf("END|%s\n", qPrintable(InventoryTestBase::panel(w, 3)));
    std::fflush(stdout);
    return 0;
}

// The server each line of a log names, in order; a line that is not one whole log line of a
// product gives "<broken>".
QStringList serversOfLines(const QByteArray& log) {
    static const QRegularExpression line(
        QStringLiteral("^\\S+ \\S+ LAB (SRV\\d\\d) Product_\\d .*\\r$"));
    QStringList out;
    const QList<QByteArray> lines = log.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(lines[i]));
        out << (m.hasMatch() ? m.captured(1) : QStringLiteral("<broken>"));
    }
    if (!lines.constLast().isEmpty()) out << QStringLiteral("<broken>");
    return out;
}

} // namespace

class TestGlobalLog : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;

private slots:
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        ui::RunPump::setBudgetMs(0);
    }
    void cleanup() {
        m_fx.reset();
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
    }

    // The first console runs SRV01-SRV12. Once SRV04 is done, a second console starts a run
    // over SRV21-SRV26 and the first goes on once the second has done its first computer; both
    // run side by side until the first has done SRV08, where it waits for the second's end.
    // The log then holds the second run's computers and the first run's from SRV05 on, each
    // computer's lines whole and together; the first run's earlier lines went with the file
    // the second run replaced. Both runs say they completed.
    void secondRunStartingMidwayKeepsEveryLaterLine() {
        m_fx->setNetwork(fixtureNetwork(26));
        InventoryWindow* w = openWindow();
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolder), m_fx->folder().path());
        env.insert(QString::fromLatin1(kChildComputers), QStringLiteral("21-26"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList secondDone;
        QString secondEnd;
        const auto readSecond = [&] {
            while (second.canReadLine()) {
                const QString line = QString::fromUtf8(second.readLine()).trimmed();
                if (line.startsWith(QLatin1String("END|")))
                    secondEnd = line.mid(4);
                else
                    secondDone << line;
            }
        };
        const auto activity = InventoryTestBase::recordStatus(w);
        connect(activity->listModel(), &QAbstractItemModel::rowsInserted, w, [&] {
            if (InventoryTestBase::shown(activity.get()).constLast() != QLatin1String("Completed"))
                return;
            if (w->StrServer == name(4)) {
                second.start(QCoreApplication::applicationFilePath(), {});
                while (secondDone.isEmpty() && second.waitForReadyRead(-1))
                    readSecond();
            } else if (w->StrServer == name(8)) {
                second.waitForFinished(-1);
                readSecond();
            }
        });
        runOver(w, names(1, 12));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(secondDone, names(21, 26));
        QCOMPARE(secondEnd, QStringLiteral("Inventory completed"));
        QCOMPARE(InventoryTestBase::panel(w, 3), QStringLiteral("Inventory completed"));

        const QStringList servers = serversOfLines(m_fx->folder().readFile(kLog));
        QStringList expected = names(5, 12) + names(21, 26);
        QStringList blocks;
        for (qsizetype i = 0; i < servers.size(); i += kProducts) {
            QCOMPARE(servers.mid(i, kProducts), QStringList(kProducts, servers[i]));
            blocks << servers[i];
        }
        QStringList sorted = blocks;
        sorted.sort();
        QCOMPARE(sorted, expected);
        // The second run's first computer came before any later line of the first run.
        QVERIFY(blocks.indexOf(name(21)) < blocks.indexOf(name(5)));
    }

    // The log's name comes to lead to a fifo, or its folder is gone, after SRV02: the later
    // computers' lines cannot be written, each of them says why, and so does the run's end in
    // place of "Inventory completed". The fifo is never opened.
    void logThatLeadsNowhereIsSaidAtTheRunEnd_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("error");
        QTest::newRow("a fifo in its place") << "fifo" << files::kNotRegularFile;
        QTest::newRow("its folder renamed away") << "folder gone" << ENOENT;
    }
    void logThatLeadsNowhereIsSaidAtTheRunEnd() {
        QFETCH(QString, change);
        QFETCH(int, error);
        m_fx->setNetwork(fixtureNetwork(4));
        InventoryWindow* w = openWindow();
        const QString log = m_fx->folder().file(kLog);
        const auto activity = InventoryTestBase::recordStatus(w);
        connect(activity->listModel(), &QAbstractItemModel::rowsInserted, w, [&] {
            if (InventoryTestBase::shown(activity.get()).constLast() !=
                    QLatin1String("Completed") ||
                w->StrServer != name(2))
                return;
            QDir folder(m_fx->folder().path());
            if (change == "fifo") {
                QVERIFY(folder.rename(kLog, kLog + ".kept"));
                QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
            } else {
                QVERIFY(folder.rename("Inventory/Software", "Inventory/Software.kept"));
            }
        });
        runOver(w, names(1, 4));
        const QString why = files::systemErrorText(error);
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QCOMPARE(shown.count("Completed"), 2);
        QCOMPARE(shown.count(why), 3); // SRV03, SRV04 and the run's end

        QVERIFY2(!shown.contains("Inventory completed"), qPrintable(shown.join('|')));
        QCOMPARE(InventoryTestBase::panel(w, 4), why);
        const QString kept =
            change == "fifo" ? kLog + ".kept" : "Inventory/Software.kept/GlobalSoftwares.log";
        QCOMPARE(serversOfLines(m_fx->folder().readFile(kept)),
                 QStringList(kProducts, name(1)) + QStringList(kProducts, name(2)));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildFolder))
        return runChild(qEnvironmentVariable(kChildFolder), qEnvironmentVariable(kChildComputers));
    TestGlobalLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globallog.moc"
