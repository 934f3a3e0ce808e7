/*
 * Tests how Generate addresses walks an IPv4 range. Item (1, 1) checks the eight octet boxes,
 * lists the first addresses at once and starts Timer1. Each call to Timer1_Timer then lists one
 * more address until the end address, after which the timer stops. The tests call the timer slot
 * directly instead of waiting, so each tick is counted exactly. The walk carries from the last
 * octet at 254 into the octets before it, keeps to the range it read at the click, and puts the
 * start back into the boxes when it ends; bad ranges are refused with a message in panel 4.
 */
#include "ScannerFixture.h"

#include <QtTest>

#include <memory>

using discovery::IPScanner;

namespace {

// One full and one simpler scanner: the walk is the same in both.
const QStringList kWindows{QStringLiteral("FullInvDisk_IPbrowser"),
                           QStringLiteral("FullInvUser_IPbrowser")};

// Splits each dotted text into the four boxes; a missing part gives an empty box through value(),
// so "10.0.0." leaves the fourth end box empty.
void typeRange(IPScanner* s, const QString& start, const QString& end) {
    const QStringList a = start.split(QLatin1Char('.'));
    const QStringList b = end.split(QLatin1Char('.'));
    for (int i = 1; i <= 4; ++i) {
        s->ipStart(i)->setText(a.value(i - 1));
        s->ipEnd(i)->setText(b.value(i - 1));
    }
}

QStringList startBoxes(IPScanner* s) {
    QStringList t;
    for (int i = 1; i <= 4; ++i)
        t << s->ipStart(i)->text();
    return t;
}

// Ticks until the walk ends; false when it has not ended after `limit` ticks.
bool tickToEnd(IPScanner* s, int limit = 100000) {
    for (int i = 0; i < limit && s->Timer1->isActive(); ++i)
        s->Timer1_Timer();
    return !s->Timer1->isActive();
}

// Addresses prefix+from through prefix+to, both ends included.
QStringList range(const QString& prefix, int from, int to) {
    QStringList r;
    for (int i = from; i <= to; ++i)
        r << prefix + QString::number(i);
    return r;
}

} // namespace

class TestScannerWalk : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx = std::make_unique<ScannerFixture>(); }
    void cleanup() { m_fx.reset(); }

    void walk_data();
    void walk();
    void wholeBlocks();
    void refusedRanges_data();
    void refusedRanges();
    void clearRangeStopsTheWalk();
    void editsDoNotSteerTheWalk();
    void generateWhileWalkingRestartsThere();

private:
    std::unique_ptr<ScannerFixture> m_fx;
};

void TestScannerWalk::walk_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("ticks"); // ticks it takes after "Generate addresses"

    // Every case runs for both windows, each row named by the window's name up to its first
    // underscore, e.g. "FullInvDisk: across a block". The click lists two rows and each tick one
    // more: 8 rows take 6 ticks.
    for (const QString& w : kWindows) {
        const QByteArray p = w.left(w.indexOf(QLatin1Char('_'))).toLatin1() + ": ";
        QTest::newRow(p + "across a block")
            << w << "192.168.1.250"
            << "192.168.2.3" << (range("192.168.1.", 250, 254) + range("192.168.2.", 1, 3)) << 6;
        QTest::newRow(p + "one address, listed once") << w << "10.1.1.5"
                                                      << "10.1.1.5" << QStringList{"10.1.1.5"} << 0;
        QTest::newRow(p + "two addresses without a tick")
            << w << "10.0.0.1"
            << "10.0.0.2" << QStringList{"10.0.0.1", "10.0.0.2"} << 0;
        QTest::newRow(p + "third octet carries at 254")
            << w << "10.0.254.250"
            << "10.1.0.2" << (range("10.0.254.", 250, 254) + QStringList{"10.1.0.1", "10.1.0.2"})
            << 5;
        QTest::newRow(p + "first difference rises to 255")
            << w << "10.0.254.250"
            << "10.0.255.2" << (range("10.0.254.", 250, 254) + range("10.0.255.", 1, 2)) << 5;
        QTest::newRow(p + "every octet carries")
            << w << "9.254.254.253"
            << "10.0.0.2" << QStringList{"9.254.254.253", "9.254.254.254", "10.0.0.1", "10.0.0.2"}
            << 2;
        QTest::newRow(p + "a carry octet at 255 wraps")
            << w << "10.0.255.1"
            << "10.1.0.2" << (range("10.0.255.", 1, 254) + QStringList{"10.1.0.1", "10.1.0.2"})
            << 254;
        // The first row shows the start exactly as typed; later rows are written without the
        // leading zero.
        QTest::newRow(p + "010 is 10")
            << w << "010.0.0.1"
            << "10.0.0.3" << QStringList{"010.0.0.1", "10.0.0.2", "10.0.0.3"} << 1;
        QTest::newRow(p + "an end octet with a leading zero")
            << w << "10.0.0.8"
            << "10.0.0.010" << QStringList{"10.0.0.8", "10.0.0.9", "10.0.0.10"} << 1;
        QTest::newRow(p + "start typed with leading zeros")
            << w << "10.0.0.001"
            << "10.0.0.3" << QStringList{"10.0.0.001", "10.0.0.2", "10.0.0.3"} << 1;
    }
}

void TestScannerWalk::walk() {
    QFETCH(QString, window);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, rows);
    QFETCH(int, ticks);

    IPScanner* s = m_fx->open(window);
    typeRange(s, start, end);
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    int n = 0;
    // Capped at ten ticks beyond the row count, so a walk that never stops ends the loop and fails
    // the tick count instead of hanging.
    while (s->Timer1->isActive() && n < rows.size() + 10) {
        s->Timer1_Timer();
        ++n;
    }
    QCOMPARE(n, ticks);
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), rows);
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("Adresses generated"));
    // When the walk ends the start boxes hold the start again as typed, and FirstIP and
    // StopAdresseIP keep the two typed texts.
    QCOMPARE(startBoxes(s), start.split(QLatin1Char('.')));
    QVERIFY(!s->Timer1->isActive());
    QCOMPARE(s->FirstIP, start);
    QCOMPARE(s->StopAdresseIP, end);
    // A tick that arrives late lists nothing.
    s->Timer1_Timer();
    QCOMPARE(s->lstPing->count(), rows.size());
}

void TestScannerWalk::wholeBlocks() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvRSOP_IPbrowser"));
    typeRange(s, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.2.254"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    QVERIFY(tickToEnd(s));
    const QStringList rows = ScannerFixture::column(s->lstPing, 1);
    QCOMPARE(rows, range("10.0.0.", 1, 254) + range("10.0.1.", 1, 254) + range("10.0.2.", 1, 254));
}

void TestScannerWalk::refusedRanges_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty box") << "10.0..1"
                               << "10.0.0.5"
                               << "IP range missing!";
    // Empty boxes are reported before bounds: 999 is out of bounds here, but the empty fourth end
    // box decides the message.
    QTest::newRow("empty before out of bounds") << "999.0.0.1"
                                                << "10.0.0."
                                                << "IP range missing!";
    QTest::newRow("last octet 0") << "10.0.0.0"
                                  << "10.0.0.5"
                                  << "255/0 not allowed!";
    QTest::newRow("last octet 255") << "10.0.0.1"
                                    << "10.0.0.255"
                                    << "255/0 not allowed!";
    QTest::newRow("256") << "10.256.0.1"
                         << "10.0.0.5"
                         << "255/0 not allowed!";
    QTest::newRow("999") << "10.0.0.1"
                         << "999.0.0.5"
                         << "255/0 not allowed!";
    // A range that goes down, even by the first octet alone, gets the same message as an octet out
    // of bounds.
    QTest::newRow("descending last octet") << "10.0.0.9"
                                           << "10.0.0.5"
                                           << "255/0 not allowed!";
    QTest::newRow("descending first octet") << "11.0.0.1"
                                            << "10.9.9.9"
                                            << "255/0 not allowed!";
    // Letters in a box are refused without any message.
    QTest::newRow("pasted letters, quietly") << "10.0.0.1"
                                             << "10.0.0.x"
                                             << "";
}

void TestScannerWalk::refusedRanges() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);

    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoft_IPBrowser"));
    // A walk under way and its rows stay as they are.
    typeRange(s, QStringLiteral("10.9.9.1"), QStringLiteral("10.9.9.9"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    s->BarStatus->setPanelText(3, QStringLiteral("before"));
    typeRange(s, start, end);
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    QCOMPARE(ScannerFixture::panel(s, 3), QString());
    QCOMPARE(ScannerFixture::panel(s, 4), message);
    QCOMPARE(s->lstPing->count(), 2);
    QVERIFY(s->Timer1->isActive());
    QCOMPARE(s->StopAdresseIP, QStringLiteral("10.9.9.9"));
}

void TestScannerWalk::clearRangeStopsTheWalk() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoftReg_IPbrowser"));
    typeRange(s, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.20"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    // Two rows from the click and one tick make three rows before the clear.
    s->Timer1_Timer();
    s->xpSideMenuIPBrowser->clickItem(1, 5);
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(s->ipStart(i)->text(), QString());
        QCOMPARE(s->ipEnd(i)->text(), QString());
    }
    // Clear Range stops the timer, so the late tick below adds no row and "Adresses generated" is
    // never shown.
    QVERIFY(!s->Timer1->isActive());
    s->Timer1_Timer();
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), range("10.0.0.", 1, 3));
    QCOMPARE(ScannerFixture::panel(s, 3), QString());
}

void TestScannerWalk::editsDoNotSteerTheWalk() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvOS_IPBrowser"));
    typeRange(s, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.6"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    // Typing over the boxes mid-walk: a start past the end, a box emptied, the end changed.
    s->ipStart(3)->setText(QStringLiteral("77"));
    s->ipStart(4)->clear();
    s->ipEnd(4)->setText(QStringLiteral("3"));
    QVERIFY(tickToEnd(s, 50));
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), range("10.0.0.", 1, 6));
    QCOMPARE(startBoxes(s), (QStringList{"10", "0", "0", "1"}));
}

void TestScannerWalk::generateWhileWalkingRestartsThere() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvHardware_IPBrowser"));
    typeRange(s, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    s->Timer1_Timer(); // the boxes show 10.0.0.3
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    QVERIFY(tickToEnd(s, 50));
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), range("10.0.0.", 3, 9));
    QCOMPARE(startBoxes(s), (QStringList{"10", "0", "0", "3"}));
}

QTEST_MAIN(TestScannerWalk)
#include "tst_scannerwalk.moc"
