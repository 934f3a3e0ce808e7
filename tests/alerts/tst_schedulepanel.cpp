// The schedule panel of the alert editors: click sequences give the stored strings and the
// boxes shown and ticked.
#include "AlertsFixture.h"

#include "alerts/AlertEditors.h"
#include "alerts/SchedulePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {
// The default Minute string: 5 to 55 in steps of 5, then 0, each followed by a comma.
const QString kFive = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,0,");
// Month boxes in calendar order, January first; the days start on Monday, and the intervals run
// from 12 hours down to every minute, the same order as the captions test.
const QStringList kMonths{"CheckJanv",      "CheckFevrier", "CheckMars",     "CheckAvril",
                          "CheckMai",       "CheckJuin",    "CheckJuillet",  "CheckAout",
                          "CheckSeptembre", "CheckOctobre", "CheckNovembre", "CheckDecembre"};
const QStringList kDays{"CheckLundi",    "CheckMardi",  "CheckMercredi", "CheckJeudi",
                        "CheckVendredi", "CheckSamedi", "CheckDimanche"};
const QStringList kIntervals{"Checkt12H", "Checkt6H",  "Checkt3H", "CheckTousHeure",
                             "Checkt30I", "Checkt15I", "Checkt5I", "ChecktousMinutes"};
const QStringList kEvery{"CheckTousMois", "CheckTousJours"};
} // namespace

class TestSchedulePanel : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<AlertsFixture>(false); }
    void cleanup() { m_fx.reset(); }

    // Each row clicks boxes by object name in the given order, then compares the Month, Day, Hour
    // and Minute strings and, after sorting, the sets of shown and ticked boxes.
    void clicks_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("strings"); // Month, Day, Hour, Minute
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("ticked");
        // By default only the every-month, every-day and 5 min. boxes are shown, and all three are
        // ticked; single months, single days and the other intervals stay hidden.
        const QStringList defaultsShown = kEvery + QStringList{"Checkt5I"};

        QTest::newRow("defaults") << QStringList{} << QStringList{"all", "all", "", kFive}
                                  << defaultsShown << defaultsShown;
        // The months are written in calendar order whatever the click order, so March then January
        // gives "January,March,"; each name is spelled and cased exactly as these rows list it.
        QTest::newRow("every month off, March then January")
            << QStringList{"CheckTousMois", "CheckMars", "CheckJanv"}
            << QStringList{"January,March,", "all", "", kFive} << defaultsShown + kMonths
            << QStringList{"CheckTousJours", "Checkt5I", "CheckJanv", "CheckMars"};
        QTest::newRow("Febuary, June, July")
            << QStringList{"CheckTousMois", "CheckFevrier", "CheckJuin", "CheckJuillet"}
            << QStringList{"febuary,june,july,", "all", "", kFive} << defaultsShown + kMonths
            << QStringList{"CheckTousJours", "Checkt5I", "CheckFevrier", "CheckJuin",
                           "CheckJuillet"};
        QStringList backwards = kMonths;
        std::reverse(backwards.begin(), backwards.end());
        // Clicking all twelve from December back to January still gives calendar order, an
        // 85-character string.
        QTest::newRow("all twelve, one by one")
            << QStringList{"CheckTousMois"} + backwards
            << QStringList{"January,febuary,March,April,May,june,july,August,September,October,"
                           "November,December,",
                           "all", "", kFive}
            << defaultsShown + kMonths << QStringList{"CheckTousJours", "Checkt5I"} + kMonths;
        // Days start on Monday, so Friday then Monday gives "Monday,friday,".
        QTest::newRow("Friday then Monday")
            << QStringList{"CheckTousJours", "CheckVendredi", "CheckLundi"}
            << QStringList{"all", "Monday,friday,", "", kFive} << defaultsShown + kDays
            << QStringList{"CheckTousMois", "Checkt5I", "CheckLundi", "CheckVendredi"};
        QTest::newRow("Wenesday and Thrusday")
            << QStringList{"CheckTousJours", "CheckJeudi", "CheckMercredi"}
            << QStringList{"all", "Wednesday,Thursday,", "", kFive} << defaultsShown + kDays
            << QStringList{"CheckTousMois", "Checkt5I", "CheckMercredi", "CheckJeudi"};
        // Unticking every day and picking no weekday leaves the Day string empty.
        QTest::newRow("no weekday")
            << QStringList{"CheckTousJours"} << QStringList{"all", "", "", kFive}
            << defaultsShown + kDays << QStringList{"CheckTousMois", "Checkt5I"};
        // Unticking 5 min. shows all eight intervals, ticks none of them and empties the Minute
        // string.
        QTest::newRow("5 min. off") << QStringList{"Checkt5I"} << QStringList{"all", "all", "", ""}
                                    << kEvery + kIntervals << kEvery;
        // An hour interval fills Hour and empties Minute; the 12-hour string "0,12" has no
        // trailing comma, while the 3-hour string ends with one.
        QTest::newRow("12 hours") << QStringList{"Checkt5I", "Checkt12H"}
                                  << QStringList{"all", "all", "0,12", ""}
                                  << kEvery + QStringList{"Checkt12H"}
                                  << kEvery + QStringList{"Checkt12H"};
        QTest::newRow("3 hours") << QStringList{"Checkt5I", "Checkt3H"}
                                 << QStringList{"all", "all", "0,3,6,9,12,15,18,21,", ""}
                                 << kEvery + QStringList{"Checkt3H"}
                                 << kEvery + QStringList{"Checkt3H"};
        QTest::newRow("every hour")
            << QStringList{"Checkt5I", "CheckTousHeure"} << QStringList{"all", "all", "all", ""}
            << kEvery + QStringList{"CheckTousHeure"} << kEvery + QStringList{"CheckTousHeure"};
        QTest::newRow("every minute")
            << QStringList{"Checkt5I", "ChecktousMinutes"} << QStringList{"all", "all", "", "all"}
            << kEvery + QStringList{"ChecktousMinutes"} << kEvery + QStringList{"ChecktousMinutes"};
        // Ticking 15 min. and unticking it again leaves no interval, so Hour and Minute are both
        // empty and all intervals are shown.
        QTest::newRow("15 min. then off again")
            << QStringList{"Checkt5I", "Checkt15I", "Checkt15I"}
            << QStringList{"all", "all", "", ""} << kEvery + kIntervals << kEvery;
        // Ticking every month again hides the months, clears their ticks and sets Month back to
        // "all".
        QTest::newRow("every month on again hides and clears the months")
            << QStringList{"CheckTousMois", "CheckMars", "CheckJanv", "CheckTousMois"}
            << QStringList{"all", "all", "", kFive} << defaultsShown << defaultsShown;
        // Unticking every month once more shows the months again with none of the earlier ticks,
        // and Month becomes empty.
        QTest::newRow("every month on and off loses the ticks")
            << QStringList{"CheckTousMois", "CheckMars", "CheckJanv", "CheckTousMois",
                           "CheckTousMois"}
            << QStringList{"", "all", "", kFive} << defaultsShown + kMonths
            << QStringList{"CheckTousJours", "Checkt5I"};
        QTest::newRow("every day on and off loses the ticks")
            << QStringList{"CheckTousJours", "CheckSamedi", "CheckTousJours", "CheckTousJours"}
            << QStringList{"all", "", "", kFive} << defaultsShown + kDays
            << QStringList{"CheckTousMois", "Checkt5I"};
    }

    // Each click first requires that the box exists and is shown, so a row can click only what the
    // panel shows at that moment.
    void clicks() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, strings);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, ticked);
        auto* editor = ui::Forms::get<alerts::CreateServicesLOGalert>();
        QVERIFY(editor);
        alerts::SchedulePanel* panel = editor->schedule;
        for (const QString& name : clicks) {
            auto* box = editor->findChild<QCheckBox*>(name);
            QVERIFY2(box && !box->isHidden(), qPrintable(name + " cannot be clicked"));
            box->click();
        }
        QCOMPARE((QStringList{panel->month(), panel->day(), panel->hour(), panel->minute()}),
                 strings);
        // The month and minute summary labels show exactly the stored strings.
        QCOMPARE(panel->LblSelectionMois->text(), strings[0]);
        QCOMPARE(panel->LblSelectionMinutes->text(), strings[3]);

        QStringList isShown;
        QStringList isTicked;
        // All 29 boxes are checked; both lists are sorted because only membership matters, not
        // order.
        for (const QString& name : kMonths + kDays + kIntervals + kEvery) {
            auto* box = editor->findChild<QCheckBox*>(name);
            QVERIFY2(box, qPrintable(name));
            if (!box->isHidden()) isShown << name;
            if (box->isChecked()) isTicked << name;
        }
        isShown.sort();
        isTicked.sort();
        shown.sort();
        ticked.sort();
        QCOMPARE(isShown, shown);
        QCOMPARE(isTicked, ticked);
        // The twelve-month string adds up as January, = 8, febuary, = 8, March, = 6, April, = 6,
        // May, = 4, june, = 5, july, = 5, August, = 7, September, = 10, October, = 8, November, =
        // 9 and December, = 9, which makes 85.
        if (strings[0].startsWith("January,febuary")) QCOMPARE(strings[0].size(), 85);
        // At most one interval ticked, at most one of Hour and Minute set.
        QVERIFY(strings[2].isEmpty() || strings[3].isEmpty());
    }

    // The box captions follow the same order as the name lists: months, days, intervals, then
    // every month and every day; the four summary labels end with "(s):".
    void captionsAndSummaryLines() {
        auto* editor = ui::Forms::get<alerts::CreateProcessNETSENDAlert>();
        const QStringList captions{
            "January", "Febuary",  "March",        "April",       "May",        "June",
            "July",    "August",   "September",    "October",     "November",   "December",
            "Monday",  "Tuesday",  "Wenesday",     "Thrusday",    "Friday",     "Saturday",
            "Sunday",  "12 hours", "6 hours",      "3 hours",     "Every hour", "30 min.",
            "15 min.", "5 min.",   "Every minute", "Every month", "Every day"};
        QStringList seen;
        for (const QString& name : kMonths + kDays + kIntervals + kEvery)
            seen << editor->findChild<QCheckBox*>(name)->text();
        QCOMPARE(seen, captions);
        QStringList lines;
        for (const char* n : {"LabelMonth", "LabelDay", "LabelHour", "LabelMinute"})
            lines << editor->findChild<QLabel*>(n)->text();
        QCOMPARE(lines, (QStringList{"Month(s):", "Day(s):", "Hour(s):", "Minute(s):"}));
    }
};

QTEST_MAIN(TestSchedulePanel)
#include "tst_schedulepanel.moc"
