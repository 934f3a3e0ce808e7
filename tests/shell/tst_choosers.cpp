/*
 * Tests the three link-chooser pages, AdvancedInventories, Console and AlertManager, plus a draft
 * page: their texts, status bar and panel colours, what each link opens and whether the chooser
 * stays, where links sit, hover underlines, tool tips, colour after reopening, and close buttons.
 * The windows the links lead to are ProbeWindow subclasses that init registers under their class
 * names, so a test reads what opened from the loaded forms. Each test opens a fresh MDIConsole;
 * cleanup unloads every form, delivers deferred deletes and clears the main form, so no window
 * carries over.
 */
#include "ProbeWindow.h"
#include "shell/AdvancedInventories.h"
#include "shell/AlertManager.h"
#include "shell/Console.h"
#include "shell/MDIConsole.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"
#include "ui/LinkLabel.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// The windows the choosers lead to, built by other subsystems.
class FrmSystemInfo final : public ProbeWindow {
    Q_OBJECT
};
// Besides being a link target, this probe is opened next to a chooser in
// closeButtonClosesOnlyTheChooser, to show that a close button leaves other windows loaded.
class FullInvOS final : public ProbeWindow {
    Q_OBJECT
};
class FullInvHardware final : public ProbeWindow {
    Q_OBJECT
};
class FullInvUser final : public ProbeWindow {
    Q_OBJECT
};
class FullInvSoft final : public ProbeWindow {
    Q_OBJECT
};
class FullInvDisk final : public ProbeWindow {
    Q_OBJECT
};
class FullInvSchedJob final : public ProbeWindow {
    Q_OBJECT
};
class FullInvSoftReg final : public ProbeWindow {
    Q_OBJECT
};
class FullInvRSOP final : public ProbeWindow {
    Q_OBJECT
};
class Perfmongraph final : public ProbeWindow {
    Q_OBJECT
};
class ProcessGraph final : public ProbeWindow {
    Q_OBJECT
};
class PrinterGraph final : public ProbeWindow {
    Q_OBJECT
};
class WinsockGraph final : public ProbeWindow {
    Q_OBJECT
};
class PerfmonManager final : public ProbeWindow {
    Q_OBJECT
};
class WMISelectService final : public ProbeWindow {
    Q_OBJECT
};
class WMISelectProcess final : public ProbeWindow {
    Q_OBJECT
};
class WMISelectSocket final : public ProbeWindow {
    Q_OBJECT
};
class WMISelectPrinter final : public ProbeWindow {
    Q_OBJECT
};

// The installed-software console closes the inventory chooser when it loads.
class SoftwareManagerNow final : public ProbeWindow {
    Q_OBJECT
protected:
    // The base is called first so the load is recorded before the chooser goes; findByName gives
    // null when no inventory chooser is open, and then nothing is closed.
    void load() override {
        ProbeWindow::load();
        if (ui::Form* chooser = ui::Forms::findByName(QStringLiteral("AdvancedInventories")))
            chooser->closeForm();
    }
};

// A chooser page with a link to a window that is not part of the program yet.
class DraftChooser final : public LinkChooser {
    Q_OBJECT
public:
    // The page is built from the design below, so a test can register it under "DraftChooser" like
    // any other window.
    DraftChooser() : LinkChooser(draft()) {}
    static ChooserDesign draft() {
        ChooserDesign d;
        d.caption = QStringLiteral("Draft");
        d.closeButton = QStringLiteral("CmdNext");
        // One link, index 0, whose target name "NotBuiltYet" is never registered, so clicking it
        // finds no window to open.
        d.links = {{0,
                    QStringLiteral("Later"),
                    {},
                    QStringLiteral("S"),
                    0,
                    1,
                    QStringLiteral("NotBuiltYet"),
                    true}};
        return d;
    }
};

// A link's text colour before it is clicked, and after.
const QColor kBlue(0, 0, 0xFF);
const QColor kRed(0xFF, 0, 0);

// Windows put up for deletion are destroyed now, so a later open builds a new object instead of
// finding the old one.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends a button-less mouse move straight to the widget; sendEvent returns only after it is
// handled, so hover effects can be checked on the next line. The default (2, 2) lands just inside
// the top-left corner.
void moveOver(QWidget* w, QPoint pos = QPoint(2, 2)) {
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Indexes of the links now underlined, in linkIndexes order; empty when none is, so a test can
// check that exactly one link carries the underline.
QList<int> underlined(LinkChooser* c) {
    QList<int> out;
    for (int i : c->linkIndexes()) {
        if (c->link(i)->isUnderlined()) out << i;
    }
    return out;
}
} // namespace

class TestChoosers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    // Rebuilt in init and dropped in cleanup, so each test has its own scripted interaction.
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    // A QPointer, so it reads as null once the console is deleted.
    QPointer<MDIConsole> m_main;

    // Null when the name opens nothing or opens a window that is not a LinkChooser.
    LinkChooser* open(const QString& name) {
        return qobject_cast<LinkChooser*>(ui::Forms::openByName(name));
    }

private slots:
    // Nothing here writes to the program folder: one fresh copy serves every test.
    void initTestCase() { m_folder = std::make_unique<TestProgramFolder>(); }
    // The folder lives for the whole run and is removed only after the last test.
    void cleanupTestCase() { m_folder.reset(); }

    // The console is opened before the probes are registered; every test then sees the same
    // nineteen target windows.
    void init() {
        m_dialogs = std::make_unique<ScriptedInteraction>();
        m_main = ui::Forms::open<MDIConsole>();
        registerProbe<FrmSystemInfo>();
        registerProbe<FullInvOS>();
        registerProbe<FullInvHardware>();
        registerProbe<FullInvUser>();
        registerProbe<SoftwareManagerNow>();
        registerProbe<FullInvSoft>();
        registerProbe<FullInvDisk>();
        registerProbe<FullInvSchedJob>();
        registerProbe<FullInvSoftReg>();
        registerProbe<FullInvRSOP>();
        registerProbe<Perfmongraph>();
        registerProbe<ProcessGraph>();
        registerProbe<PrinterGraph>();
        registerProbe<WinsockGraph>();
        registerProbe<PerfmonManager>();
        registerProbe<WMISelectService>();
        registerProbe<WMISelectProcess>();
        registerProbe<WMISelectSocket>();
        registerProbe<WMISelectPrinter>();
        // Cleared last so nothing recorded by an earlier test is counted.
        ProbeWindow::events().clear();
    }

    void cleanup() {
        // Unloading comes before the flush, so the windows it schedules for deletion are destroyed
        // before the next test opens its own.
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    // The texts must match exactly, with the leading space of " Advanced inventories" and the
    // double space in the graphs title. An empty line means the page has no LabelLine or an empty
    // one; 0 panels means no status bar or an empty one.
    void pageTexts_data() {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<int>("statusPanels");
        QTest::newRow("inventories") << "AdvancedInventories"
                                     << " Advanced inventories"
                                     << "Inventories Manager"
                                     << ""
                                     << "CmdNext" << 0;
        QTest::newRow("graphs") << "Console"
                                << "Global Reporting"
                                << "Vastelin graphical  reports"
                                << "Choose a graph"
                                << "CmdExit" << 5;
        QTest::newRow("alerts") << "AlertManager"
                                << "Vastelin Alert Manager"
                                << "Vastelin alert manager"
                                << "Select what to check"
                                << "CmdNext" << 0;
    }

    void pageTexts() {
        QFETCH(QString, chooser);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, closeButton);
        QFETCH(int, statusPanels);
        LinkChooser* c = open(chooser);
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), caption);
        QCOMPARE(c->findChild<QLabel*>("LabelTitle")->text(), title);
        auto* lineLabel = c->findChild<QLabel*>("LabelLine");
        // A page without the line label compares as an empty string.
        QCOMPARE(lineLabel ? lineLabel->text() : QString(), line);
        QVERIFY(c->findChild<QPushButton*>(closeButton));
        auto* bar = c->findChild<ui::StatusBar*>();
        // Panels are numbered from 1; each starts empty, e.g. panels 1 to 5 on the graphs page.
        QCOMPARE(bar ? bar->panelCount() : 0, statusPanels);
        for (int i = 1; bar && i <= statusPanels; ++i)
            QCOMPARE(bar->panelText(i), QString());
        // The header and bottom panels wear the common look.
        QCOMPARE(c->xpPanelH->color2(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(c->xpPanelB->color1(), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(c->xpPanelB->color2(), QColor(0xFF, 0xFF, 0xFF));
    }

    // Each link: its caption, what it opens, and whether the chooser goes away.
    void links_data() {
        // An empty "opens" means the click loads no other window. chooserStays is false where the
        // chooser must be gone after the click, as with "inv 4", whose probe closes the chooser
        // while it loads.
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("chooserStays");
        const QString inv = QStringLiteral("AdvancedInventories");
        QTest::newRow("inv 0") << inv << 0 << "Basic System Inventory"
                               << "FrmSystemInfo" << true;
        QTest::newRow("inv 1") << inv << 1 << "Advanced Operating System Inventory"
                               << "FullInvOS" << true;
        QTest::newRow("inv 2") << inv << 2 << "Advanced Hardware Inventory"
                               << "FullInvHardware" << true;
        QTest::newRow("inv 3") << inv << 3 << "Advanced Users & groups Inventory"
                               << "FullInvUser" << true;
        // The console it opens closes the chooser as it loads.
        QTest::newRow("inv 4") << inv << 4 << "Basic Software Inventory"
                               << "SoftwareManagerNow" << false;
        QTest::newRow("inv 5") << inv << 5 << "Advanced Software Inventory"
                               << "FullInvSoft" << true;
        QTest::newRow("inv 6") << inv << 6 << "Advanced Disk Inventory"
                               << "FullInvDisk" << false;
        QTest::newRow("inv 7") << inv << 7 << "Advanced AT Tasks Inventory"
                               << "FullInvSchedJob" << true;
        QTest::newRow("inv 8") << inv << 8 << "Advanced Software Inventory"
                               << "FullInvSoftReg" << true;
        QTest::newRow("inv 9") << inv << 9 << "Advanced RSoP Inventory"
                               << "FullInvRSOP" << true;
        const QString gr = QStringLiteral("Console");
        QTest::newRow("graph 0") << gr << 0 << "Perfmon graphical reporting"
                                 << "Perfmongraph" << true;
        // Links 1 and 3 of the graphs page lead nowhere yet: they turn red but open nothing.
        QTest::newRow("graph 1") << gr << 1 << "Service graphical reporting"
                                 << "" << true;
        QTest::newRow("graph 2") << gr << 2 << "Process graphical reporting"
                                 << "ProcessGraph" << true;
        QTest::newRow("graph 3") << gr << 3 << "Share graphical reporting"
                                 << "" << true;
        QTest::newRow("graph 4") << gr << 4 << "Printer graphical reporting"
                                 << "PrinterGraph" << true;
        QTest::newRow("graph 5") << gr << 5 << "Socket graphical reporting"
                                 << "WinsockGraph" << true;
        const QString al = QStringLiteral("AlertManager");
        QTest::newRow("alert 0") << al << 0 << "Windows Performance Counters"
                                 << "PerfmonManager" << false;
        QTest::newRow("alert 1") << al << 1 << "Windows Services"
                                 << "WMISelectService" << false;
        QTest::newRow("alert 2") << al << 2 << "Windows Processes"
                                 << "WMISelectProcess" << false;
        QTest::newRow("alert 3") << al << 3 << "Sockets"
                                 << "WMISelectSocket" << false;
        QTest::newRow("alert 4") << al << 4 << "Printers"
                                 << "WMISelectPrinter" << false;
        QTest::newRow("alert 5") << al << 5 << "Shares"
                                 << "WMISelectShare" << false;
    }

    void links() {
        QFETCH(QString, chooser);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, opens);
        QFETCH(bool, chooserStays);
        QPointer<LinkChooser> c = open(chooser);
        QVERIFY(c);
        // The inventories page has 10 links; the graphs and alerts pages have 6 each.
        QCOMPARE(c->linkIndexes().size(), chooser == QLatin1String("AdvancedInventories") ? 10 : 6);
        ui::LinkLabel* link = c->link(index);
        QCOMPARE(link->text(), caption);
        QCOMPARE(link->textColor(), kBlue);

        // The pointer is moved over the link first so it is hovered when clicked; after the click
        // it must be red and no longer underlined.
        moveOver(link);
        QTest::mouseClick(link, Qt::LeftButton);

        QCOMPARE(link->textColor(), kRed);
        QVERIFY(!link->isUnderlined());
        // Every loaded form except the console and this chooser is collected; exactly the one
        // named target, or none, may remain.
        const QList<ui::Form*> loaded = ui::Forms::loaded();
        QStringList others;
        for (ui::Form* f : loaded) {
            if (f != m_main && f != c) others << f->formName();
        }
        QCOMPARE(others, opens.isEmpty() ? QStringList() : QStringList{opens});
        // Deferred deletes are not delivered before this check, so a chooser that the click closed
        // can still be asked whether it is loaded.
        QCOMPARE(c->isLoaded(), chooserStays);
    }

    void linksSitInTheirColumnsAndRows_data() {
        QTest::addColumn<QString>("chooser");
        QTest::newRow("inventories") << "AdvancedInventories";
        QTest::newRow("graphs") << "Console";
        QTest::newRow("alerts") << "AlertManager";
    }

    void linksSitInTheirColumnsAndRows() {
        QFETCH(QString, chooser);
        LinkChooser* c = open(chooser);
        // Every pair of link definitions is compared, 100 pairs for the 10 inventory links: a
        // lower column lies further left, a lower row in the same column lies higher, and one row
        // shares one top edge across columns.
        const QList<ChooserLink>& defs = c->design().links;
        // The link's top-left corner in the chooser's coordinates, so links in different frames
        // can be compared.
        auto at = [c](int index) { return c->link(index)->mapTo(c, QPoint(0, 0)); };
        for (const ChooserLink& a : defs) {
            for (const ChooserLink& b : defs) {
                if (a.column < b.column)
                    QVERIFY2(at(a.index).x() < at(b.index).x(), qPrintable(a.caption));
                if (a.column == b.column && a.row < b.row)
                    QVERIFY2(at(a.index).y() < at(b.index).y(), qPrintable(a.caption));
                // Each link is also paired with itself here, which always holds.
                if (a.row == b.row) QCOMPARE(at(a.index).y(), at(b.index).y());
            }
        }
    }

    void inventoryCaptionsAboveLinksAndSections() {
        LinkChooser* c = open(QStringLiteral("AdvancedInventories"));
        // Each caption is read from the label named Above_<i> and must sit above link i; the
        // double space in the first caption is part of the expected text.
        const QStringList above = {"Basic Inventory for  Computer system",
                                   "Operating system",
                                   "Hardware",
                                   "Users & groups",
                                   "Package softwares",
                                   "MSI Softwares",
                                   "Disk",
                                   "AT commands scheduled",
                                   "Softwares from Registry",
                                   "Resultant Set of Policy"};
        for (int i = 0; i < above.size(); ++i) {
            auto* label = c->findChild<QLabel*>(QStringLiteral("Above_%1").arg(i));
            QCOMPARE(label->text(), above[i]);
            QVERIFY(label->mapTo(c, QPoint()).y() < c->link(i)->mapTo(c, QPoint()).y());
        }
        // Section captions come before the rows they hold.
        QLabel* basic = nullptr;
        QLabel* advanced = nullptr;
        // The two section captions are found by their text, since only the Above_ labels are
        // looked up by name.
        for (QLabel* l : c->findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("Basic Inventories by server")) basic = l;
            if (l->text() == QLatin1String("Advanced inventories")) advanced = l;
        }
        QVERIFY(basic && advanced);
        // "Basic Inventories by server" must be above link 0, and "Advanced inventories" between
        // link 0 and link 1.
        const int y0 = c->link(0)->mapTo(c, QPoint()).y();
        const int y1 = c->link(1)->mapTo(c, QPoint()).y();
        QVERIFY(basic->mapTo(c, QPoint()).y() < y0);
        QVERIFY(y0 < advanced->mapTo(c, QPoint()).y() && advanced->mapTo(c, QPoint()).y() < y1);
    }

    void framedSectionsCarryTheirCaptions() {
        LinkChooser* graphs = open(QStringLiteral("Console"));
        const QStringList captions = {
            "Performance counters", "Services", "Processes", "Shares", "Printers", "Sockets"};
        for (int i = 0; i < captions.size(); ++i) {
            // Each link sits directly in a themed frame whose caption names its section, listed in
            // link order.
            auto* frame = qobject_cast<ui::ThemedPanel*>(graphs->link(i)->parentWidget());
            QCOMPARE(frame->caption(), captions[i]);
        }
        LinkChooser* alerts = open(QStringLiteral("AlertManager"));
        // All six alert links share the same frame caption.
        for (int i = 0; i < 6; ++i) {
            auto* frame = qobject_cast<ui::ThemedPanel*>(alerts->link(i)->parentWidget());
            QCOMPARE(frame->caption(), QStringLiteral("Creating a new alert for:"));
        }
        // Even with the page at its smallest, a short link ("Sockets") leaves room for the whole
        // caption of its frame.
        for (LinkChooser* c : {graphs, alerts}) {
            // At the minimum size each frame must still be wider than its caption measured in a
            // bold copy of the frame's font; the failing link's text is reported.
            c->resize(c->minimumSizeHint());
            for (int i : c->linkIndexes()) {
                auto* frame = qobject_cast<ui::ThemedPanel*>(c->link(i)->parentWidget());
                QFont bold = frame->font();
                bold.setBold(true);
                QVERIFY2(frame->width() > QFontMetrics(bold).horizontalAdvance(frame->caption()),
                         qPrintable(c->link(i)->text()));
            }
        }
    }

    void hoverUnderlinesOnlyTheLinkUnderThePointer() {
        LinkChooser* c = open(QStringLiteral("AdvancedInventories"));
        // Moving from link 3 to link 8 shifts the underline, so only one link is ever underlined.
        moveOver(c->link(3));
        QCOMPARE(underlined(c), QList<int>{3});
        moveOver(c->link(8));
        QCOMPARE(underlined(c), QList<int>{8});
        // Over a caption or a panel nothing changes.
        moveOver(c->findChild<QLabel*>(QStringLiteral("Above_2")));
        moveOver(c->xpPanelH);
        QCOMPARE(underlined(c), QList<int>{8});
        // The bare background clears it.
        QWidget* body = c->findChild<QWidget*>(QStringLiteral("Body"));
        // Two pixels in from the left and three up from the bottom of Body lies on bare
        // background, away from any link or caption.
        moveOver(body, QPoint(2, body->height() - 3));
        QCOMPARE(underlined(c), QList<int>());

        // A button released over a link clears every underline.
        moveOver(c->link(2));
        // The release comes with no press before it and must still clear the underline.
        QTest::mouseRelease(c->link(2), Qt::LeftButton);
        QCOMPARE(underlined(c), QList<int>());
    }

    void framesDoNotClearTheUnderline() {
        LinkChooser* c = open(QStringLiteral("Console"));
        moveOver(c->link(4));
        // The frame around link 4, entered at (3, 3), is not bare background, so the underline
        // stays on link 4.
        moveOver(c->link(4)->parentWidget(), QPoint(3, 3));
        QCOMPARE(underlined(c), QList<int>{4});
    }

    void toolTipsCarryTheStoredCaption() {
        LinkChooser* c = open(QStringLiteral("AdvancedInventories"));
        // The tip is "Manage " plus the stored caption, whose ampersand stays doubled: "Users &&
        // groups" where the link itself shows "Users & groups".
        QCOMPARE(c->link(3)->toolTip(),
                 QStringLiteral("Manage Advanced Users && groups Inventory"));
        QCOMPARE(c->link(0)->toolTip(), QStringLiteral("Manage Basic System Inventory"));
        LinkChooser* g = open(QStringLiteral("Console"));
        QCOMPARE(g->link(5)->toolTip(), QStringLiteral("Manage Socket graphical reporting"));
    }

    void reopenedChooserStartsBlue() {
        LinkChooser* c = open(QStringLiteral("Console"));
        QTest::mouseClick(c->link(1), Qt::LeftButton);
        QCOMPARE(c->link(1)->textColor(), kRed);
        // Opening a chooser that is already open returns the same page, so its clicked link stays
        // red.
        open(QStringLiteral("Console")); // still open: stays red
        QCOMPARE(c->link(1)->textColor(), kRed);
        QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        QVERIFY(!ui::Forms::findByName(QStringLiteral("Console")));
        // The closed chooser is destroyed here, so the next open builds a new page whose links all
        // start blue.
        flushDeletes();
        LinkChooser* again = open(QStringLiteral("Console"));
        for (int i : again->linkIndexes())
            QCOMPARE(again->link(i)->textColor(), kBlue);
    }

    void closeButtonClosesOnlyTheChooser_data() {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("button");
        QTest::newRow("inventories") << "AdvancedInventories"
                                     << "CmdNext";
        QTest::newRow("graphs") << "Console"
                                << "CmdExit";
        QTest::newRow("alerts") << "AlertManager"
                                << "CmdNext";
    }

    void closeButtonClosesOnlyTheChooser() {
        QFETCH(QString, chooser);
        QFETCH(QString, button);
        // A target window is opened first, so the test can show it outlives the chooser's close
        // button.
        ui::Forms::openByName(QStringLiteral("FullInvOS"));
        LinkChooser* c = open(chooser);
        QTest::mouseClick(c->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!ui::Forms::findByName(chooser));
        QVERIFY(ui::Forms::findByName(QStringLiteral("FullInvOS")));
        QVERIFY(m_main->isLoaded());
    }

    // A link to a window the program does not have yet turns red and does nothing else.
    void linkToAWindowNotBuiltYetKeepsTheChooser() {
        // The draft page is registered in this test alone; cleanup unloads it with the rest.
        ui::Forms::registerWindow(QStringLiteral("DraftChooser"),
                                  [] { return new DraftChooser(); });
        auto* c = qobject_cast<LinkChooser*>(ui::Forms::openByName(QStringLiteral("DraftChooser")));
        QTest::mouseClick(c->link(0), Qt::LeftButton);
        QCOMPARE(c->link(0)->textColor(), kRed);
        QVERIFY(c->isLoaded());
        // Two forms are loaded, the console and the draft page, so the click opened nothing.
        QCOMPARE(ui::Forms::loadedCount(), 2);
    }
};

QTEST_MAIN(TestChoosers)
#include "tst_choosers.moc"
