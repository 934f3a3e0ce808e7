/*
 * Unit tests for the console's own widgets, each slot building a fresh widget, driving it through
 * its public calls and checking the result through its getters, its item model or its child
 * labels. Menu groups and items, status panels, list rows and the list's cell and twips column
 * calls are numbered from one, while the view's inherited calls such as columnWidth count columns
 * from zero. Widths given in twips become whole pixels at fifteen twips a pixel. No slot shares
 * state with another, so each can run alone.
 */
#include "ui/ComboBox.h"
#include "ui/DesktopInteraction.h"
#include "ui/ElidedLabel.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void sideMenuClicksOnlyEnabledItems() {
        ui::SideMenu menu;
        // The menu starts with no groups, so this one is group 1 and its items are 1 and 2.
        const int g = menu.addGroup(QStringLiteral("Reporting"));
        menu.addItem(g, QStringLiteral("Inventories"));
        menu.addItem(g, QStringLiteral("Alarms && logs"));
        // The doubled ampersand is the caption's escape: itemText gives the plain text,
        // itemCaption the caption as set.
        QCOMPARE(menu.itemText(1, 2), QStringLiteral("Alarms & logs"));
        QCOMPARE(menu.itemCaption(1, 2), QStringLiteral("Alarms && logs"));
        QSignalSpy spy(&menu, &ui::SideMenu::itemClicked);
        // A header click, and a click on item 3 of a group holding two, emit nothing.
        menu.clickHeader(1);
        menu.clickItem(1, 3);
        QCOMPARE(spy.count(), 0);
        // A disabled item ignores the click; enabled again, it reports its group and item as the
        // signal's two arguments.
        menu.setItemEnabled(1, 2, false);
        menu.clickItem(1, 2);
        QCOMPARE(spy.count(), 0);
        menu.setItemEnabled(1, 2, true);
        menu.clickItem(1, 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
    }

    void statusPanelsAreNumberedFromOne() {
        ui::StatusBar bar(3);
        bar.setPanelText(1, QStringLiteral("Version"));
        // Panel 4 of a three-panel bar does not exist: the write is dropped and the read is empty.
        bar.setPanelText(4, QStringLiteral("ignored"));
        QCOMPARE(bar.panelText(1), QStringLiteral("Version"));
        QCOMPARE(bar.panelText(2), QString());
        QCOMPARE(bar.panelText(4), QString());
    }

    // A text given an elide mode (a long path) keeps to one line, whole in the tooltip; the
    // same text plain wraps and asks for more height, as every other text does.
    void statusPanelShortensInsteadOfWrapping() {
        ui::StatusBar bar(2);
        bar.setFont(QFont(QStringLiteral("Verdana"), 8));
        // Measured before any text is set, so it is the height of a single line at this width.
        const int oneLine = bar.heightForWidth(300);
        const QString note = QStringLiteral("File written: /") +
                             QStringLiteral("long folder/").repeated(10) + QStringLiteral("x.html");
        bar.setPanelText(1, QStringLiteral("loaded"));
        // Only the elided panel gets the long text; the bar's height must stay at one line.
        bar.setPanelText(2, note, Qt::ElideMiddle);
        bar.resize(300, bar.heightForWidth(300));
        QCOMPARE(bar.height(), oneLine);
        // Panels are found by the object name "Panel" plus their number.
        auto* panel = bar.findChild<ui::ElidedLabel*>(QStringLiteral("Panel2"));
        QVERIFY(panel);
        QCOMPARE(bar.panelText(2), note);
        QCOMPARE(panel->toolTip(), note);
        const QString shown = panel->shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("File written: /")) &&
                     shown.endsWith(QStringLiteral("/x.html")) && shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
        // Setting the same text with no mode turns eliding off: the label shows all of it, clears
        // the tooltip and wraps, so the bar asks for more height.
        bar.setPanelText(2, note);
        QVERIFY(bar.heightForWidth(300) > oneLine);
        QCOMPARE(panel->shownText(), note);
        QCOMPARE(panel->toolTip(), QString());
    }

    // The part named (a path) gives way before the rest: the reason after it stays whole where
    // shortening the whole text in its middle would cut it.
    void elidedLabelShortensThePartFirst() {
        ui::ElidedLabel label;
        label.setElideMode(Qt::ElideMiddle);
        const QString path =
            QStringLiteral("/") + QStringLiteral("archived consoles/").repeated(8) +
            QStringLiteral("Inventory.sqlite");
        const QString head = QStringLiteral("Could not open file '");
        const QString tail = QStringLiteral("': disk I/O error (No space left on device)");
        label.setText(head + path + tail);
        const QFontMetrics fm = label.fontMetrics();
        // The width fits head and tail plus "/archived" and a 12-pixel margin, so the whole path
        // can never fit and something must be cut.
        label.resize(fm.horizontalAdvance(head + tail + QStringLiteral("/archived")) + 12,
                     fm.height() + 4);
        // Eliding the whole text in its middle reaches into the tail here.
        QVERIFY(!label.shownText().endsWith(tail));
        // Once the path is named, only the path gives way, keeping head and tail whole.
        label.setShortenedPart(path);
        const QString shown = label.shownText();
        QVERIFY2(shown.startsWith(head + QStringLiteral("/")) && shown.endsWith(tail) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        QVERIFY(fm.horizontalAdvance(shown) <= label.contentsRect().width());
        // Wide enough for the full text, the label shows it without an ellipsis.
        label.resize(fm.horizontalAdvance(label.text()) + 12, label.height());
        QCOMPARE(label.shownText(), label.text());
    }

    void comboSelectsNothingByItself() {
        ui::ComboBox box;
        QSignalSpy picked(&box, &ui::ComboBox::clickedItem);
        box.addItemText(QStringLiteral("LAB"));
        box.addItemText(QStringLiteral("BRANCH"));
        // Adding items selects none: index -1 and empty text.
        QCOMPARE(box.listIndex(), -1);
        QCOMPARE(box.text(), QString());
        box.setListIndex(1);
        QCOMPARE(box.text(), QStringLiteral("BRANCH"));
        // Choosing an item in code still emits clickedItem once.
        QCOMPARE(picked.count(), 1);
        box.clearItems();
        QCOMPARE(box.text(), QString());
    }

    void listViewItemsAndSort() {
        ui::ListView lv;
        lv.addColumn(QStringLiteral("Name"));
        lv.addColumn(QStringLiteral("State"));
        for (const char* n : {"beta", "Alpha", "gamma", "alpha"}) {
            const int i = lv.addItem(QString::fromLatin1(n));
            // addItem returns the row number: beta 1, Alpha 2, gamma 3, alpha 4.
            lv.setSubItem(i, 1, QStringLiteral("s%1").arg(i));
        }
        QCOMPARE(lv.count(), 4);
        QCOMPARE(lv.subItem(2, 1), QStringLiteral("s2"));
        // Row 3 is gamma; after sorting it is row 4.
        lv.setSelected(3, true);
        lv.setSortKey(0);
        lv.setSorted(true);
        // Case-free and stable: "Alpha" was added before "alpha".
        QCOMPARE(lv.text(1), QStringLiteral("Alpha"));
        QCOMPARE(lv.text(2), QStringLiteral("alpha"));
        // Sorted ascending the rows are Alpha, alpha, beta, gamma, so row 4 keeps gamma's "s3".
        QCOMPARE(lv.subItem(4, 1), QStringLiteral("s3"));
        QCOMPARE(lv.selectedItem(), 4); // the selection follows its row
        lv.setSortOrder(Qt::DescendingOrder);
        // The sort order applies when sortByText runs; descending puts gamma first.
        lv.sortByText();
        QCOMPARE(lv.text(1), QStringLiteral("gamma"));
    }

    void narrowColumnsKeepTheirWidth() {
        ui::ListView lv;
        // 281 twips is 18 pixels by integer division, so 270 twips read back; 3000 twips is 200
        // pixels.
        lv.addColumn(QStringLiteral("Id"), 281);
        lv.addColumn(QStringLiteral("Name"), 3000);
        lv.addColumn(QStringLiteral("Hidden"), 0);
        lv.addItem(QStringLiteral("1"));
        lv.resize(400, 200);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        // Adding a column leaves the earlier ones as they were set.
        QCOMPARE(lv.columnWidth(0), 281 / 15);
        // columnWidthTwips counts from one, so its column 1 is the view's column 0.
        QCOMPARE(lv.columnWidthTwips(1), 281 / 15 * 15);
        QCOMPARE(lv.columnWidth(1), 200);
        QCOMPARE(lv.columnWidth(2), 0);
        QCOMPARE(lv.visualRect(lv.listModel()->index(0, 0)).width(), 281 / 15);
        // Column 2 in twips is the view's column 1: 150 twips gives 10 pixels.
        lv.setColumnWidthTwips(2, 150);
        QCOMPARE(lv.columnWidth(1), 10);
    }

    void cellsGrowAndKeepTheirNeighbours() {
        ui::ListView lv;
        for (const char* h : {"A", "B", "C", "D"})
            lv.addColumn(QString::fromLatin1(h));
        const int item = lv.addItem(QStringLiteral("first"));
        lv.setSubItem(item, 3, QStringLiteral("fourth \U0001F600"));
        QCOMPARE(lv.cellText(item, 2), QString());
        lv.setCellText(item, 2, QStringLiteral("a longer second"));
        lv.setCellText(item, 1, QStringLiteral("1"));
        // Emptying cell 2 leaves cells 1 and 3 as they were.
        lv.setCellText(item, 2, QString());
        QCOMPARE(lv.cellText(item, 1), QStringLiteral("1"));
        QCOMPARE(lv.cellText(item, 2), QString());
        QCOMPARE(lv.subItem(item, 3), QStringLiteral("fourth \U0001F600"));
        // A cell past the last column reads as empty rather than failing.
        QCOMPARE(lv.cellText(item, 9), QString());
        // Tags, colours and weights only where set, kept with their cell.
        const int other = lv.addRow({QStringLiteral("x"), QStringLiteral("y")});
        lv.setCellTag(other, 2, QStringLiteral("tag"));
        lv.setCellForeColor(other, 1, Qt::red);
        lv.setCellBold(other, 2, true);
        lv.setItemTag(other, QStringLiteral("row"));
        QCOMPARE(lv.cellTag(other, 2), QStringLiteral("tag"));
        QCOMPARE(lv.cellTag(item, 2), QString());
        QCOMPARE(lv.cellForeColor(other, 1), QColor(Qt::red));
        QVERIFY(!lv.cellForeColor(other, 2).isValid());
        QCOMPARE(lv.itemTag(other), QStringLiteral("row"));
        QCOMPARE(lv.itemTag(item), QString());
        auto* m = lv.listModel();
        // Model row 0 has no font set at all, not merely a non-bold one.
        QVERIFY(m->data(m->index(1, 1), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->data(m->index(0, 1), Qt::FontRole).isValid());
        lv.setSortKey(0);
        lv.setSortOrder(Qt::DescendingOrder);
        // Descending, "x" sorts before "first", so the added row moves to row 1 and carries its
        // row tag, cell tag and other cells with it.
        lv.sortByText(); // "x" before "1"
        QCOMPARE(lv.itemTag(1), QStringLiteral("row"));
        QCOMPARE(lv.cellTag(1, 2), QStringLiteral("tag"));
        QCOMPARE(lv.subItem(2, 3), QStringLiteral("fourth \U0001F600"));
    }

    // Fitting measures only the widest-looking texts; the width is the one the view would give
    // after measuring every text (narrow letters many, wide letters few, bold, an icon).
    void fittingMatchesTheViewsOwnMeasure() {
        ui::ListView lv;
        lv.addColumn(QStringLiteral("Name"));
        lv.addColumn(QStringLiteral("Value"));
        const QStringList names{QStringLiteral("iiiiiiiiiiiiiiiiiiii"),
                                QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("short"),
                                QStringLiteral("\u65E5\u672C\u8A9E\u306E\u540D\u524D"),
                                QStringLiteral("llllllllllllllllllllllll")};
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        // 200 rows cycle the five names; the value has i % 17 ones, 0 to 16, and every third row
        // has an icon.
        for (int i = 0; i < 200; ++i) {
            const int item =
                lv.addRow({names[i % names.size()], QString(i % 17, QLatin1Char('1'))});
            if (i % 3 == 0) lv.setItemIcon(item, QIcon(pixmap));
        }
        lv.setCellBold(7, 2, true); // 7 ones, bold
        lv.setCellText(7, 2, QStringLiteral("MMMMMMM"));
        for (int c = 1; c <= 2; ++c) {
            lv.fitColumnToContents(c);
            // fitColumnToContents counts from one and columnWidth from zero; the fitted width must
            // equal the view's full per-column measure plus 8 pixels.
            QCOMPARE(lv.columnWidth(c - 1),
                     static_cast<QAbstractItemView&>(lv).sizeHintForColumn(c - 1) + 8);
        }
        // With no rows, fitting takes the heading's own size hint plus the same 8.
        ui::ListView empty;
        empty.addColumn(QStringLiteral("A rather long heading"), 100);
        empty.fitColumn(1);
        QCOMPARE(empty.columnWidth(0), empty.header()->sectionSizeHint(0) + 8);
    }

    // A box with a short prompt is still wide enough for its title beside the title bar's icon
    // and buttons.
    void messageBoxLeavesRoomForItsTitle() {
        int width = 0;
        QString title;
        // A zero timer fires inside the message box's own modal loop; it records the box and
        // clicks Ok so msgBox can return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(ui::DesktopInteraction().msgBox("loaded...", ui::Vb::OKOnly, {}), int(ui::Vb::OK));
        QCOMPARE(title, QStringLiteral("Vastelin Administrator"));
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The box must fit the title in bold plus four title-bar heights.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 4 * bar,
                 qPrintable(QString::number(width)));
    }

    void colorsAreBbggrr() {
        // vbColor reads its value as 0xBBGGRR, so 0xFF0000 is pure blue; 2715 twips / 15 = 181
        // pixels.
        QCOMPARE(ui::vbColor(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(ui::vbColor(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(ui::twipsToPixels(2715), 181);
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
