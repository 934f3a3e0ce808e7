/*
 * Drives clsListviewExtended through a real ui::ListView inside a window and checks what it
 * visibly does. Fixture builds a list with Id, Value and Other columns and fills row i with the id
 * "r<i>", the value under test and a countdown. It then attaches the extension. Tests emit
 * columnClicked or send key and mouse events, then read back cell texts, tags, the list's sort
 * state and the extension's signal. Rows and columns are 1-based in ListView calls, while model
 * indexes and columnWidth are 0-based.
 */
#include "lists/clsListviewExtended.h"
#include "platform/files/PlatformError.h"
#include "ui/Form.h"
#include "ui/ListView.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

using lists::clsListviewExtended;

namespace {

// A window holding one list of two columns: an id per row and the values under test.
struct Fixture {
    ui::Form window;
    // window is declared first, so it exists when list is created with it as parent, and Qt
    // deletes list along with the window.
    ui::ListView* list = new ui::ListView(&window);
    // Declared last, so it is destroyed before the window and its list.
    clsListviewExtended ext;

    explicit Fixture(const QStringList& values = {}, const QString& tag = {}) {
        list->setObjectName("lstTest");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->addColumn("Id");
        list->addColumn("Value");
        list->addColumn("Other");
        // Column 2 is Value. An empty tag leaves the column's type to be guessed from its
        // contents, as the untagged cases expect.
        list->setColumnTag(2, tag);
        for (int i = 0; i < values.size(); ++i) {
            const int item = list->addItem(QString("r%1").arg(i));
            list->setCellText(item, 2, values[i]);
            // Only row 0's tag holds a NUL followed by "kept", so the sort tests also check that
            // tag text after a NUL moves with its row.
            list->setCellTag(item, 2,
                             QString("tag%1").arg(i) + (i == 0 ? QString(QChar(0)) + "kept" : ""));
            // A countdown in reverse of row order, e.g. 3, 2, 1 for three values.
            list->setCellText(item, 3, QString::number(values.size() - i));
        }
        ext.AttachControl(list);
    }
    QStringList column(int c) const {
        QStringList out;
        for (int i = 1; i <= list->count(); ++i)
            out << list->cellText(i, c);
        return out;
    }
};

} // namespace

class TestListviewExtended : public QObject {
    Q_OBJECT
private slots:
    void typedSort_data();
    void typedSort();
    void typedSortFollowsTextKeys_data();
    void typedSortFollowsTextKeys();
    void keys_data();
    void keys();
    void flipSequence();
    void emptyListUnchanged();
    void ctrlA_data();
    void ctrlA();
    void clickedNotification();
    void attachTwiceAddsNumberedHelpers();
    void columnFitting();
    void stripes();
    void noListBound();
};

void TestListviewExtended::typedSort_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");

    // "abc" and "" both get the empty key, so they come before every number and keep their given
    // order in both directions.
    const QStringList numeric{"12", "abc", "-3", ""};
    QTest::newRow("NUMERIC ascending")
        << "NUMERIC" << numeric << true << QStringList{"abc", "", "-3", "12"};
    QTest::newRow("NUMERIC descending")
        << "NUMERIC" << numeric << false << QStringList{"12", "-3", "abc", ""};
    // The tag "cur" still orders by amount, with 100.00$ last, where plain text order would put it
    // second.
    QTest::newRow("cur tag") << "cur" << QStringList{"12.50$", "3.00$", "-1.25$", "100.00$"} << true
                             << QStringList{"-1.25$", "3.00$", "12.50$", "100.00$"};
    // Untagged, "" and "x" precede the amounts in their given order, and the grouping comma in
    // 1,200.00€ still reads as one thousand two hundred.
    QTest::newRow("untagged euro") << "" << QStringList{"", "1,200.00€", "99.50€", "x"} << true
                                   << QStringList{"", "x", "99.50€", "1,200.00€"};
    // Dates read month/day/year: 12/5/2023 precedes 1/31/2024, a bare date comes before the same
    // day with a time, and "nodate" goes first.
    QTest::newRow("untagged date") << ""
                                   << QStringList{"1/31/2024", "12/5/2023", "nodate",
                                                  "2/1/2024 08:00:00", "1/31/2024 23:59:59"}
                                   << true
                                   << QStringList{"nodate", "12/5/2023", "1/31/2024",
                                                  "1/31/2024 23:59:59", "2/1/2024 08:00:00"};
    QTest::newRow("untagged number") << "" << QStringList{"9", "10", "-2.5", "8", "1,000"} << true
                                     << QStringList{"-2.5", "8", "9", "10", "1,000"};
    // A tag naming no known type gives text order, where "10" precedes "8".
    QTest::newRow("other tag word is text")
        << "Size" << QStringList{"9", "10", "8"} << true << QStringList{"10", "8", "9"};
    QTest::newRow("text without case")
        << "" << QStringList{"b", "A", "c"} << true << QStringList{"A", "b", "c"};
}

void TestListviewExtended::typedSort() {
    QFETCH(QString, tag);
    QFETCH(QStringList, values);
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    Fixture f(values, tag);
    // The click flips the order: start from the opposite one.
    f.list->setSortOrder(ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
    emit f.list->columnClicked(2);

    QCOMPARE(f.column(2), expected);
    QCOMPARE(f.list->sortOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // sortKey is 0-based: clicking column 2 stores 1.
    QCOMPARE(f.list->sortKey(), 1);
    QVERIFY(f.list->isSorted());
    QCOMPARE(f.list->sortMarkColumn(), 2);
    // Every row keeps its own texts and tags (a tag holding NUL included).
    for (int i = 1; i <= f.list->count(); ++i) {
        // Dropping the "r" from the id gives the row's original position in values.
        const int orig = f.list->cellText(i, 1).mid(1).toInt();
        QCOMPARE(f.list->cellText(i, 2), values[orig]);
        QCOMPARE(f.list->cellText(i, 3), QString::number(values.size() - orig));
        QString tagWas = QString("tag%1").arg(orig) + (orig == 0 ? QString(QChar(0)) + "kept" : "");
        QCOMPARE(f.list->cellTag(i, 2), tagWas);
    }
}

// Typed sorts order rows as their text keys (SortKey) would, ties kept in place, whether the
// values can be compared as numbers or need their text keys.
void TestListviewExtended::typedSortFollowsTextKeys_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("values");
    // clang-format off
    QTest::newRow("numbers") << "NUMERIC"
        << QStringList{"12", "-3", "", "abc", "1,000", "2.50", "-0", "0", "1e3", "5.", ".5", "0.1", "-2.5",
                       "+7", "0.10", "1,2,3", " 4 ", "2.5", "999999999999999", "1.5e-14", "-1e28", "-10",
                       "-2.50", "-0.5", "-1,000"};
    QTest::newRow("another script's digits") << "NUMERIC" << QStringList{"\u0664\u0662", "3", "-1", "-2"};
    // clang-format on
    QRandomGenerator rng(11); // many numbers as programs print them, a fixed set
    QStringList generated;
    for (int i = 0; i < 600; ++i) {
        // A mantissa in [1, 2) times 10^k with k from -10 to 11 and a random sign, so magnitudes
        // run from 1e-10 to about 2e11.
        const double x = (rng.bounded(2) ? -1 : 1) * (1 + rng.generateDouble()) *
                         std::pow(10.0, rng.bounded(-10, 12));
        // Each value is printed as 'g' with 1 to 15 significant digits, 'f' with 0 to 2 decimals
        // or 'e' with 0 to 13 decimals, or is replaced by an integer from -99 to 98.
        const QString forms[] = {
            QString::number(x, 'g', rng.bounded(1, 16)), QString::number(x, 'f', rng.bounded(0, 3)),
            QString::number(x, 'e', rng.bounded(0, 14)), QString::number(rng.bounded(-99, 99))};
        generated << forms[rng.bounded(4)];
    }
    QTest::newRow("generated numbers") << "NUMERIC" << generated;
    // Values whose text keys differ from their numbers: equal keys keep their rows in place.
    QTest::newRow("16 digits") << "NUMERIC"
                               << QStringList{"1234567890123457", "1234567890123456", "3", "-2"};
    QTest::newRow("tiny negatives") << "NUMERIC" << QStringList{"-1e-41", "-1e-40", "0", "-1"};
    QTest::newRow("beyond thirty digits") << "NUMERIC" << QStringList{"2e30", "1e31", "3"};
    // 1e400 and 1e-400 lie outside the range of a double.
    QTest::newRow("out of range") << "NUMERIC" << QStringList{"1e400", "2", "1e-400", "x"};
    QTest::newRow("currency") << "CUR"
                              << QStringList{"12.50$", "-1.25$", "$", "1,000.00\u20AC", "0.5\u20AC",
                                             "-0$",    "7$",     "x", "12.5$",          "12.50 $"};
    QTest::newRow("currency, three decimals")
        << "CUR" << QStringList{"3.005$", "3.00$", "-3.004$", "2$"};
    QTest::newRow("currency, exponent") << "CUR" << QStringList{"1e2$", "99$", "1.5e1$"};
    // Times alone, impossible days, month 13, two-digit years and a doubled space are each checked
    // only against their own key.
    QTest::newRow("dates") << "DATE"
                           << QStringList{"1/31/2024",           "12:00:00",  "2/30/2024",
                                          "1/31/2024 23:59:59",  "x",         "1/1/24",
                                          "12/30/1899 11:00:00", "10:00:00",  "",
                                          "1/31/2024 00:00:00",  "13/1/2024", "1/31/2024  7:05:09"};
}

void TestListviewExtended::typedSortFollowsTextKeys() {
    QFETCH(QString, tag);
    QFETCH(QStringList, values);
    // This Fixture lives only to report the guessed type, which is then passed to SortKey for
    // every value.
    const int type = Fixture(values, tag).ext.DetectColumnType(2);
    QStringList keys;
    for (const QString& v : values)
        keys << clsListviewExtended::SortKey(v, type);
    for (const bool ascending : {true, false}) {
        QList<int> expected(values.size());
        // expected starts as 0..n-1 and is sorted into the order the keys imply. For ties, c > 0
        // is false too, so stable_sort keeps equal keys in the given order even when descending.
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            // Compares UTF-16 code units, so the empty key sorts before "&", and "&" sorts before
            // any digit.
            const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
            return ascending ? c < 0 : c > 0;
        });
        // Each click sorts the rows as they stand: start from the original order.
        Fixture g(values, tag);
        g.list->setSortOrder(ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
        emit g.list->columnClicked(2);
        QStringList order, want;
        for (int i = 0; i < values.size(); ++i) {
            order << g.list->cellText(i + 1, 1);
            want << QString("r%1").arg(expected[i]);
        }
        QCOMPARE(order, want);
    }
}

void TestListviewExtended::keys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    // Number keys pad the integer part to 30 digits and the fraction to 30. For 12.5, z28 + "12"
    // fills the integer places.
    const QString z28(28, '0'), z29(29, '0'), n28(28, '9'), n29(29, '9');
    QTest::newRow("12.5") << "12.5" << 1 << z28 + "12.5" + z29;
    // A negative key is "&" plus the digit complement: 000…012.500…0 becomes 999…987.499…9, so
    // larger magnitudes sort first, e.g. -13 before -12.5.
    QTest::newRow("-12.5") << "-12.5" << 1 << "&" + n28 + "87.4" + n29;
    QTest::newRow("zero") << "0" << 1 << QString(30, '0') + "." + QString(30, '0');
    // The grouping comma is dropped, and 1234 takes 4 of the 30 integer places.
    QTest::newRow("grouped") << "1,234" << 1 << QString(26, '0') + "1234." + QString(30, '0');
    QTest::newRow("not a number") << "abc" << 1 << "";
    // Currency keys keep two decimals and drop the sign: 30 integer digits, then ".50".
    QTest::newRow("currency sign dropped") << "12.5$" << 2 << z28 + "12.50";
    // -3€ pads to 000…003.00 and complements to 999…996.99 after the "&".
    QTest::newRow("negative currency") << "-3€" << 2 << "&" + n28 + "96.99";
    // Month/day/year with a time becomes YYYYMMDDhhmmss, so text order is time order. A date alone
    // gets 000000.
    QTest::newRow("date time") << "1/31/2024 12:34:56" << 3 << "20240131123456";
    QTest::newRow("date") << "2/1/2024" << 3 << "20240201000000";
    // Year-first text is not read as a date and gets the empty key.
    QTest::newRow("not a date") << "2024-02-01" << 3 << "";
}

void TestListviewExtended::keys() {
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, key);
    QCOMPARE(clsListviewExtended::SortKey(text, type), key);
    // Each digit d becomes 9 - d, "-" becomes a space, and other characters stay.
    QCOMPARE(clsListviewExtended::ComplementDigits("-0123.45 x"), QString(" 9876.54 x"));
}

void TestListviewExtended::flipSequence() {
    Fixture f({"b", "a", "c"});
    QCOMPARE(f.list->sortOrder(), Qt::AscendingOrder);
    // A fresh list starts ascending and each click flips the order, even when a different column
    // is clicked.
    emit f.list->columnClicked(2);
    QCOMPARE(f.list->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(f.column(2), (QStringList{"c", "b", "a"}));
    // The countdown moved with its rows, so column 3 holds 1, 3, 2 before this click sorts it by
    // number.
    emit f.list->columnClicked(3); // number column, guessed
    QCOMPARE(f.list->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(f.list->sortKey(), 2);
    QCOMPARE(f.list->sortMarkColumn(), 3);
    QCOMPARE(f.column(3), (QStringList{"1", "2", "3"}));
    emit f.list->columnClicked(3);
    QCOMPARE(f.list->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(f.column(3), (QStringList{"3", "2", "1"}));
    QCOMPARE(f.list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// With no rows a click changes nothing: the order stays ascending, nothing is marked, and no
// override cursor is left set.
void TestListviewExtended::emptyListUnchanged() {
    Fixture f;
    emit f.list->columnClicked(2);
    QCOMPARE(f.list->sortOrder(), Qt::AscendingOrder);
    QVERIFY(!f.list->isSorted());
    QCOMPARE(f.list->sortMarkColumn(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Ctrl+A selects all three rows only in multi-select mode. Shift alongside Ctrl still selects
// them, and A alone selects nothing.
void TestListviewExtended::ctrlA_data() {
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selected");
    QTest::newRow("single select") << false << int(Qt::ControlModifier) << 0;
    QTest::newRow("multi select") << true << int(Qt::ControlModifier) << 3;
    QTest::newRow("ctrl shift") << true << int(Qt::ControlModifier | Qt::ShiftModifier) << 3;
    QTest::newRow("no ctrl") << true << int(Qt::NoModifier) << 0;
}

void TestListviewExtended::ctrlA() {
    QFETCH(bool, multi);
    QFETCH(int, modifiers);
    QFETCH(int, selected);
    Fixture f({"a", "b", "c"});
    f.list->setMultiSelect(multi);
    QTest::keyClick(f.list, Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(f.list->selectedItems().size()), selected);
}

void TestListviewExtended::clickedNotification() {
    Fixture f({"a", "b", "c"});
    f.window.resize(400, 300);
    // The window is shown and exposed so visualRect gives real positions for the mouse events.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy spy(&f.ext, &clsListviewExtended::ListViewClicked);
    const QModelIndex idx = f.list->listModel()->index(2, 1);
    QTest::mouseRelease(f.list->viewport(), Qt::LeftButton, {}, f.list->visualRect(idx).center());
    QCOMPARE(spy.size(), 1);
    // Model index (2, 1) is 0-based, so the signal reports row 3 and column 2, both 1-based.
    QCOMPARE(spy[0][0].toInt(), 3);
    QCOMPARE(spy[0][1].toInt(), 2);
    QCOMPARE(spy[0][2].toBool(), false);
    const QRect last = f.list->visualRect(f.list->listModel()->index(2, 0));
    // A right-button release below the last row, where there is no item, emits nothing more.
    QTest::mouseRelease(f.list->viewport(), Qt::RightButton, {},
                        QPoint(last.left() + 2, last.bottom() + 40));
    QCOMPARE(spy.size(), 1);
}

void TestListviewExtended::attachTwiceAddsNumberedHelpers() {
    Fixture f({"a"});
    // The second attach to the same list adds a second set of helper objects, numbered 1 and 2
    // before the list's name.
    f.ext.AttachControl(f.list);
    for (const char* name :
         {"PicBackgroundOf1lstTest", "PicBackgroundOf2lstTest",
          "ImageListForColumnsHeaderOf1lstTest", "ImageListForColumnsHeaderOf2lstTest"})
        QVERIFY2(f.window.findChild<QObject*>(name), name);
    QCOMPARE(f.ext.attachCount(), 2);
    // Still one sort per click after attaching twice.
    emit f.list->columnClicked(1);
    // One flip from the starting ascending order gives descending. A second sort for the same
    // click would have flipped it back.
    QCOMPARE(f.list->sortOrder(), Qt::DescendingOrder);
}

void TestListviewExtended::columnFitting() {
    Fixture f({"a", "b"});
    f.list->setColumnText(2, "A rather long heading for a short column");
    // 15 * 90 twips gives the 90-pixel width checked below.
    f.list->setColumnWidthTwips(2, 15 * 90);
    f.ext.AjusterLargeurDesColonnes(7); // not a mode: nothing
    // columnWidth is the 0-based view call, so index 1 is list column 2.
    QCOMPARE(f.list->columnWidth(1), 90);
    f.ext.AjusterLargeurDesColonnes(0);
    // Mode 0 fits only the cell texts "a" and "b", which need less than 90 pixels.
    const int contents = f.list->columnWidth(1);
    f.ext.AjusterLargeurDesColonnes(1);
    const int withHeader = f.list->columnWidth(1);
    QVERIFY(contents < 90);
    QVERIFY(withHeader > contents);
    // Mode 1 also fits the long heading, so the width reaches at least the header's size hint.
    QVERIFY(withHeader >= f.list->header()->sectionSizeHint(1));
}

void TestListviewExtended::stripes() {
    Fixture f({"a", "b", "c"});
    f.ext.DessinerArrièrePlanFaçonListing(0x0000FF, 0xFF0000); // &HBBGGRR: red, then blue
    auto* m = f.list->listModel();
    // Rows alternate between the two colours starting with the first, and index(2, 0) shows the Id
    // column is painted too.
    QCOMPARE(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(m->data(m->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
}

// Without AttachControl, GetOrigin and SelectAll throw PlatformError, while column fitting and the
// click handler return without an error.
void TestListviewExtended::noListBound() {
    clsListviewExtended ext;
    int x = 0, y = 0;
    QVERIFY_THROWS_EXCEPTION(PlatformError, ext.GetOrigin(x, y));
    QVERIFY_THROWS_EXCEPTION(PlatformError, ext.SelectAll());
    ext.AjusterLargeurDesColonnes(1); // nothing, no error
    ext.m_ListView_ColumnClick(1);
}

// The moc output is included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestListviewExtended)
#include "tst_listviewextended.moc"
