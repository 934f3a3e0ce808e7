/*
 * Table-driven checks of three WinMod helpers that turn QVariant values into display text: digits
 * grouped in thousands, "Not Available" for a null value, and a WMI date-time string shown as
 * weekday, month, day, year and time.
 */
#include "lists/WinMod.h"

#include <QtTest>

class TestWinMod : public QObject {
    Q_OBJECT
private slots:
    void formatThousands_data();
    void formatThousands();
    void nullToNotAvailable_data();
    void nullToNotAvailable();
    void formatWmiDateTime_data();
    void formatWmiDateTime();
};

void TestWinMod::formatThousands_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Null and empty both give empty text; digit strings and numbers are grouped in threes from
    // the right, so 1234567 becomes 1,234,567, and 64-bit values too.
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("7") << QVariant("7") << "7";
    QTest::newRow("999") << QVariant("999") << "999";
    QTest::newRow("1000") << QVariant("1000") << "1,000";
    QTest::newRow("123456") << QVariant("123456") << "123,456";
    QTest::newRow("1234567") << QVariant("1234567") << "1,234,567";
    QTest::newRow("number 4096") << QVariant(4096) << "4,096";
    QTest::newRow("64-bit") << QVariant(qint64(8589934592)) << "8,589,934,592";
}

void TestWinMod::formatThousands() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(WinMod::FormatThousands(value), expected);
}

void TestWinMod::nullToNotAvailable_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Both a null QVariant and a nullptr variant count as null, but an empty string stays empty
    // and 0 stays "0".
    QTest::newRow("null") << QVariant() << "Not Available";
    QTest::newRow("nullptr") << QVariant::fromValue(nullptr) << "Not Available";
    QTest::newRow("empty") << QVariant(QString("")) << "";
    QTest::newRow("path") << QVariant("C:\\Program Files\\My App\\x.exe") << "C:\\Program Files\\My App\\x.exe";
    QTest::newRow("zero") << QVariant(0) << "0";
    QTest::newRow("fraction") << QVariant(2.5) << "2.5";
}

void TestWinMod::nullToNotAvailable() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(WinMod::NullToNotAvailable(value), expected);
}

void TestWinMod::formatWmiDateTime_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << "Not Available";
    QTest::newRow("31 January") << QVariant("20240131123456.000000+060") << "Wednesday Jan 31, 2024 at 12:34:56";
    // The offset after the sign plays no part: 07:08:09 with -300 is still shown as 07:08:09.
    QTest::newRow("offset ignored") << QVariant("20240105070809.500000-300") << "Friday Jan 5, 2024 at 07:08:09";
    // Without the fractional part the date and time come out empty, leaving only " at ".
    QTest::newRow("no dot") << QVariant("20240105070809") << " at ";
    QTest::newRow("midnight") << QVariant("19991231000000.000000+000") << "Friday Dec 31, 1999 at 00:00:00";
}

void TestWinMod::formatWmiDateTime() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(WinMod::FormatWmiDateTime(value), expected);
}

QTEST_GUILESS_MAIN(TestWinMod)
#include "tst_winmod.moc"
