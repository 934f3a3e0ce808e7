// The live performance-counter window: counters added through the browse dialog, sampled
// together at every tick, their values in three decimals, and a query that cannot be opened.
#include "ConsoleTestBase.h"

#include "consoles/PerfCounter.h"
#include "lists/clsListviewExtended.h"
#include "platform/pdh/Pdh.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using consoles::PerfCounter;

namespace {

// An instance name longer than the list is wide. pathColumnShowsThePathWhereThereIsRoom adds its
// counter so the path column has to stop at the viewport edge instead of fitting the path.
const char* const kLongInstance =
    "an instance whose name is longer than any list of this window is wide, by some way";

// Builds one counter series of the simulated network. Object, instance and counter make up the
// path \\SRV01\object(instance)\counter that kTotal and testPath spell out. Each sample taken
// moves the series on to its next entry in values, as the 1, 2, 3 series shows across three ticks.
QJsonObject series(const char* object, const char* instance, const char* counter,
                   const QJsonArray& values, const QJsonArray& status = {}) {
    QJsonObject o{{"object", object},
                  {"instance", instance},
                  {"counter", counter},
                  {"level", 100},
                  {"values", values}};
    // Status is written only when given, so a series without one always reads as valid data. The
    // "bad" series pairs its first value with a non-zero status and its second with 0. That is why
    // its row is empty at the first sample and reads 6.000 after one tick.
    if (!status.isEmpty()) o["status"] = status;
    return o;
}

// Serialises the whole simulated network: the workstation, the LAB domain and SRV01 with every
// series the tests add. With openFault set, the workstation carries a fault at "pdhOpen", which
// makes opening the window's query fail.
QByteArray network(bool openFault = false) {
    QJsonObject workstation{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}};
    if (openFault) workstation["faults"] = QJsonArray{QJsonObject{{"at", "pdhOpen"}}};
    const QJsonObject srv01{
        {"name", "SRV01"},
        {"domain", "LAB"},
        {"address", "127.0.10.1"},
        {"counters",
         QJsonArray{series("Processor", "_Total", "% Processor Time", {1, 2, 3}),
                    series("Test", "a", "Big", {1234.5678}), series("Test", "b", "Tiny", {0.0004}),
                    series("Test", "c", "Negative", {-2.5}),
                    series("Test", "d", "Million", {1000000}),
                    series("Test", "e", "Half", {0.0005}), series("Test", "f", "Ten", {10}),
                    series("Test", "g", "Nine", {9}),
                    series("Test", "bad", "Invalid", {5, 6}, {3221228474.0, 0}),
                    series("Test", kLongInstance, "Long", {1})}}};
    const QJsonObject root{{"workstation", workstation},
                           {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
                           {"computers", QJsonArray{srv01}}};
    return QJsonDocument(root).toJson();
}

// The path of the 1, 2, 3 series. The doubled backslashes in the literal give the two leading
// backslashes of a machine path.
const QString kTotal = QStringLiteral("\\\\SRV01\\Processor(_Total)\\% Processor Time");

// For example ("a", "Big") gives \\SRV01\Test(a)\Big, whose single sample 1234.5678 shows as
// 1234.568.
QString testPath(const char* instance, const char* counter) {
    return QStringLiteral("\\\\SRV01\\Test(%1)\\%2")
        .arg(QString::fromLatin1(instance), QString::fromLatin1(counter));
}

} // namespace

// Every test gets a fresh fixture from init. cleanup requires that no query is left open, so each
// test's window must release its query by the time the fixture is dropped and deferred deletes
// have run.
class TestPerfCounter : public QObject {
    Q_OBJECT

    struct Fx : ConsoleTestBase {
        // The network is loaded before any window opens. The flag only decides whether opening the
        // query fails.
        explicit Fx(bool openFault) { useNetwork(network(openFault)); }
    };
    std::unique_ptr<Fx> m_fx;
    // A QPointer, so it reads null once the window is deleted, which closeEndsTheTickAndTheQuery
    // relies on.
    QPointer<PerfCounter> m_w;

    // Opens the window and stops its timer, so samples happen only where a test calls
    // Timer1_Timer. The form can come back null, hence the check before stopping.
    PerfCounter* open() {
        m_w = ui::Forms::open<PerfCounter>();
        if (m_w) m_w->Timer1->stop(); // the test drives the tick
        return m_w;
    }
    // Queues the browse dialog's answer before clicking add, because the click asks the dialog at
    // once. Answers are used in order; an empty answer or no answer at all adds nothing.
    void addCounter(const QString& path) {
        m_fx->dialogs().counterPathAnswers << path;
        m_w->cmdAddCounter->click();
    }
    // Reads every row as "path|value", counting rows and columns from 1. A row without data comes
    // out as "|".
    QStringList rows() const {
        QStringList out;
        for (int i = 1; i <= m_w->ListPerf->count(); ++i)
            out << m_w->ListPerf->cellText(i, 1) + QLatin1Char('|') + m_w->ListPerf->cellText(i, 2);
        return out;
    }

private slots:
    void init() { m_fx = std::make_unique<Fx>(false); }
    void cleanup() {
        m_fx.reset();
        // Pending deferred deletes run before the count is read, so any window already scheduled
        // for deletion is gone by then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pdh::openQueryCount(), 0);
    }

    // Opened without the helper so the timer is still running. The defaults checked are a
    // one-second tick, the fourth detail option checked (level 400), and one query open from the
    // start. A tick with no counters leaves the list and both boxes empty.
    void loadsWithAnOpenQueryWizardAndTheTick() {
        m_w = ui::Forms::open<PerfCounter>();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Perfmon Manager"));
        QVERIFY(m_w->Timer1->isActive());
        QCOMPARE(m_w->Timer1->interval(), 1000);
        QVERIFY(m_w->PerfDetail[3]->isChecked());
        QCOMPARE(m_w->DetailLevel(), 400);
        QCOMPARE(pdh::openQueryCount(), 1);
        QCOMPARE(m_w->ListPerf->columnText(1), QStringLiteral("Performance Counter"));
        QCOMPARE(m_w->ListPerf->columnText(2), QStringLiteral("Value"));
        m_w->Timer1_Timer();
        QCOMPARE(m_w->ListPerf->count(), 0);
        QCOMPARE(m_w->Label3->text(), QString());
        QCOMPARE(m_w->CounterPreview->text(), QString());
    }

    // Each row is a single-sample series and the text it must show. 1234.5678 rounds to 1234.568
    // and 0.0004 to 0.000, the sign is kept, and a million prints in full rather than in exponent
    // form.
    void valuesInThreeDecimals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::newRow("1234.5678") << testPath("a", "Big") << "1234.568";
        QTest::newRow("0.0004") << testPath("b", "Tiny") << "0.000";
        QTest::newRow("negative") << testPath("c", "Negative") << "-2.500";
        QTest::newRow("million") << testPath("d", "Million") << "1000000.000";
    }
    // Adding a counter fills its row and both boxes at once, with no tick: Label3 takes the path
    // and CounterPreview the value.
    void valuesInThreeDecimals() {
        QFETCH(QString, path);
        QFETCH(QString, value);
        open();
        addCounter(path);
        QCOMPARE(rows(), QStringList{path + "|" + value});
        QCOMPARE(m_w->Label3->text(), path);
        QCOMPARE(m_w->CounterPreview->text(), value);
    }

    // kTotal goes in twice with Big between, so CounterTable holds three entries. Rows 1 and 3
    // must agree after every tick.
    void everyTickSamplesEveryCounterOnce() {
        open();
        addCounter(kTotal);
        addCounter(testPath("a", "Big"));
        addCounter(kTotal); // the same counter twice: two rows, one value
        QCOMPARE(m_w->CounterTable().size(), 3);
        QStringList values;
        for (int tick = 0; tick < 3; ++tick) {
            m_w->Timer1_Timer();
            QCOMPARE(m_w->ListPerf->count(), 3);
            QCOMPARE(m_w->ListPerf->cellText(1, 1), kTotal);
            QCOMPARE(m_w->ListPerf->cellText(3, 2), m_w->ListPerf->cellText(1, 2));
            values << m_w->ListPerf->cellText(1, 2);
        }
        // Three adds and three ticks: the series steps once per sample, whatever reads it.
        QCOMPARE(values, QStringList({"1.000", "2.000", "3.000"}));
        QCOMPARE(m_w->Label3->text(), kTotal);
        QCOMPARE(m_w->CounterPreview->text(), QStringLiteral("3.000"));
    }

    // An unknown computer and a malformed path are still stored as entries, three in all, but show
    // as empty rows. The boxes stay empty while the last entry has no value.
    void countersWithoutValidDataShowEmptyRows() {
        open();
        addCounter(testPath("bad", "Invalid"));
        QCOMPARE(rows(), QStringList{"|"}); // its status is not valid data at this sample
        QCOMPARE(m_w->Label3->text(), QString());
        m_w->Timer1_Timer();
        QCOMPARE(rows(), QStringList{testPath("bad", "Invalid") + "|6.000"});
        addCounter(QStringLiteral("\\\\NOSUCH\\Memory\\Available MBytes"));
        addCounter(QStringLiteral("not a path"));
        QCOMPARE(m_w->CounterTable().size(), 3);
        QCOMPARE(rows().mid(1), QStringList({"|", "|"}));
        QCOMPARE(m_w->Label3->text(), QString()); // the last entry decides the boxes
    }

    // Each press of add asks the dialog once, with the current level as the style. The first two
    // asks come with the default option (400), the next two after the first option is chosen
    // (100). PerfDetail_Click with an index past the options must leave 100 in place.
    void cancelAddsNothingAndTheLevelGoesToTheDialog() {
        open();
        addCounter(kTotal);
        const QStringList before = rows();
        m_fx->dialogs().counterPathAnswers << QString();
        m_w->cmdAddCounter->click();
        QCOMPARE(m_w->CounterTable().size(), 1);
        QCOMPARE(rows(), before);
        m_w->PerfDetail[0]->click();
        m_w->cmdAddCounter->click(); // unanswered: cancelled
        m_w->PerfDetail_Click(7);    // no such option: the level stays
        m_w->cmdAddCounter->click();
        QList<int> levels;
        for (const auto& a : m_fx->dialogs().asked) {
            QCOMPARE(a.kind, QStringLiteral("counter"));
            QCOMPARE(a.text, QStringLiteral("Vastelin Performance Counter"));
            levels << a.style;
        }
        QCOMPARE(levels, QList<int>({400, 400, 100, 100}));
    }

    void aHeaderClickSortHoldsAcrossSamples() {
        open();
        addCounter(testPath("f", "Ten"));
        addCounter(testPath("g", "Nine"));
        addCounter(testPath("a", "Big"));
        auto* ext = m_w->findChild<lists::clsListviewExtended*>();
        QVERIFY(ext);
        // Numeric order descending gives 1234.568, 10.000, 9.000. As text, descending order would
        // put "9.000" first, so the expected list proves the values are compared as numbers.
        ext->m_ListView_ColumnClick(2); // by value, as numbers
        const QStringList sorted{"1234.568", "10.000", "9.000"};
        auto values = [this] {
            QStringList v;
            for (int i = 1; i <= m_w->ListPerf->count(); ++i)
                v << m_w->ListPerf->cellText(i, 2);
            return v;
        };
        QCOMPARE(values(), sorted);
        m_w->Timer1_Timer();
        QCOMPARE(values(), sorted);
        // The boxes keep the last counter added, whatever the order shown.
        QCOMPARE(m_w->Label3->text(), testPath("a", "Big"));
    }

    // The timer is started first so that closing has a running tick to end. The query must be
    // released at close itself, before the deferred delete destroys the window and m_w turns null.
    void closeEndsTheTickAndTheQuery() {
        open();
        m_w->Timer1->start();
        m_w->CmdClose->click();
        QVERIFY(!ui::Forms::find<PerfCounter>());
        QCOMPARE(pdh::openQueryCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
    }

    // The fixture is rebuilt with the open fault. Opening must return null after one message with
    // style 0, whose expected text keeps its trailing blank, leave no form registered and leave no
    // query open.
    void aQueryThatCannotBeOpenedClosesOnlyTheWindow() {
        m_fx.reset();
        m_fx = std::make_unique<Fx>(true);
        QVERIFY(!ui::Forms::open<PerfCounter>());
        QCOMPARE(m_fx->dialogs().messages(), QStringList{"OpenQuery failed "});
        QCOMPARE(m_fx->dialogs().asked.first().style, 0);
        QVERIFY(!ui::Forms::find<PerfCounter>());
        QCOMPARE(pdh::openQueryCount(), 0);
    }

    // A path shows whole where the list has room: its column widens as far as the value
    // column leaves room. A width the user gives the column stays through the samples.
    void pathColumnShowsThePathWhereThereIsRoom() {
        open();
        m_w->resize(ui::twipsToPixels(11160), ui::twipsToPixels(8935)); // the design size
        ui::ListView* list = m_w->ListPerf;
        // The first add widens the path column past the width of kTotal's text. A width of 60 set
        // by hand must survive a tick. The long path then makes column 0 exactly the viewport
        // width less the unchanged value column.
        addCounter(kTotal);
        QVERIFY(list->columnWidth(0) > list->fontMetrics().horizontalAdvance(kTotal));
        const int valueColumn = list->columnWidth(1);
        list->setColumnWidth(0, 60);
        m_w->Timer1_Timer();
        QCOMPARE(list->columnWidth(0), 60);
        addCounter(testPath(kLongInstance, "Long"));
        QCOMPARE(list->columnWidth(1), valueColumn);
        QCOMPARE(list->columnWidth(0), list->viewport()->width() - valueColumn);
    }

    // A window smaller than the list's margins gives a 0 by 0 list rather than a negative size. At
    // the design size the list is the window width less 1425 twips, converted to pixels.
    void resizeNeverGivesANegativeList() {
        open();
        m_w->resize(20, 20);
        QCOMPARE(m_w->ListPerf->width(), 0);
        QCOMPARE(m_w->ListPerf->height(), 0);
        m_w->resize(ui::twipsToPixels(11160), ui::twipsToPixels(8935));
        QCOMPARE(m_w->ListPerf->width(), ui::twipsToPixels(11160 - 1425));
    }
};

QTEST_MAIN(TestPerfCounter)
#include "tst_perfcounter.moc"
