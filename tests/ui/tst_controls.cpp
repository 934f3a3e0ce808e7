#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QSignalSpy>
#include <QtTest>

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void sideMenuClicksOnlyEnabledItems() {
        ui::SideMenu menu;
        const int g = menu.addGroup(QStringLiteral("Reporting"));
        menu.addItem(g, QStringLiteral("Inventories"));
        menu.addItem(g, QStringLiteral("Alarms && logs"));
        QCOMPARE(menu.itemText(1, 2), QStringLiteral("Alarms & logs"));
        QCOMPARE(menu.itemCaption(1, 2), QStringLiteral("Alarms && logs"));
        QSignalSpy spy(&menu, &ui::SideMenu::itemClicked);
        menu.clickHeader(1);
        menu.clickItem(1, 3);
        QCOMPARE(spy.count(), 0);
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
        bar.setPanelText(4, QStringLiteral("ignored"));
        QCOMPARE(bar.panelText(1), QStringLiteral("Version"));
        QCOMPARE(bar.panelText(2), QString());
        QCOMPARE(bar.panelText(4), QString());
    }

    void comboSelectsNothingByItself() {
        ui::ComboBox box;
        QSignalSpy picked(&box, &ui::ComboBox::clickedItem);
        box.addItemText(QStringLiteral("LAB"));
        box.addItemText(QStringLiteral("BRANCH"));
        QCOMPARE(box.listIndex(), -1);
        QCOMPARE(box.text(), QString());
        box.setListIndex(1);
        QCOMPARE(box.text(), QStringLiteral("BRANCH"));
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
            lv.setSubItem(i, 1, QStringLiteral("s%1").arg(i));
        }
        QCOMPARE(lv.count(), 4);
        QCOMPARE(lv.subItem(2, 1), QStringLiteral("s2"));
        lv.setSelected(3, true);
        lv.setSortKey(0);
        lv.setSorted(true);
        // Case-free and stable: "Alpha" was added before "alpha".
        QCOMPARE(lv.text(1), QStringLiteral("Alpha"));
        QCOMPARE(lv.text(2), QStringLiteral("alpha"));
        QCOMPARE(lv.subItem(4, 1), QStringLiteral("s3"));
        QCOMPARE(lv.selectedItem(), 4); // the selection follows its row
        lv.setSortOrder(Qt::DescendingOrder);
        lv.sortByText();
        QCOMPARE(lv.text(1), QStringLiteral("gamma"));
    }

    void colorsAreBbggrr() {
        QCOMPARE(ui::vbColor(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(ui::vbColor(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(ui::twipsToPixels(2715), 181);
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
