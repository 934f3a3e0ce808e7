// The console on a real X server with a window manager, read from the screen's pixels: a window
// opened on top of a list that fills during a run or on a timer stays whole while the list goes
// on, and a minimised discovery dialog lies clear of a maximised inventory window's status
// panels.
#include "DesktopLab.h"
#include "MdiTitleBar.h"
#include "inventory/InventoryTestBase.h"

#include "consoles/PerfCounter.h"
#include "discovery/BrowserWindows.h"
#include "discovery/DiscoveryChoice.h"
#include "discovery/IPScanner.h"
#include "discovery/ScannerEcho.h"
#include "discovery/ScannerWindows.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/TargetList.h"
#include "platform/resolver/SystemLookup.h"
#include "shell/MDIConsole.h"
#include "ui/RunPump.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"
#include "ui/StatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <mutex>

using discovery::DomainBrowser;
using discovery::IPScanner;
using inventory::FullInvSoft;
using inventory::FullInvSoftReg;

namespace {

constexpr int kComputers = 300;
constexpr int kFirstLooks = 3; // looks at the screen while a run goes on, at the least
const QColor kFlat(0x12, 0x34, 0x56);

QString name(int c) {
    return QStringLiteral("SRV%1").arg(c, 3, 10, QLatin1Char('0'));
}
QString address(int c) {
    return QStringLiteral("127.0.13.%1").arg(c);
}

// Computers with an uninstall entry each and, the first, many installed products.
QByteArray fixtureNetwork() {
    QStringList products;
    for (int p = 0; p < 1500; ++p)
        products << QStringLiteral(R"({"Caption": "P%1", "Version": "1", "Vendor": "V",
            "Description": "D", "InstallDate": "20110101"})")
                        .arg(p);
    QStringList computers;
    for (int c = 1; c <= kComputers; ++c)
        computers << QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "%2",
          "browse": {"platformId": 500, "version": "5.1", "types": ["WORKSTATION", "NT"]},
          "wmi": {"root\\default": {}, "root\\cimv2": {"Win32_Product": [%3]}},
          "registry": {"HKLM": {
          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme": {"values": {
            "DisplayName": {"type": "REG_SZ", "data": "Acme"}}}}}})")
                         .arg(name(c), address(c), c == 1 ? products.join(',') : QString());
    return InventoryTestBase::network(computers);
}

// The machine's resolver is not asked: the sweep names nobody.
class NoSystemNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// A window of one flat colour, opened over a list.
class FlatWindow final : public ui::Form {
    Q_OBJECT
public:
    FlatWindow() {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, kFlat);
        setPalette(p);
        setFixedSize(260, 140);
    }
};

QMdiSubWindow* frameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Pixels as 32-bit values read a line at a time: a look at the screen stays cheap however slow
// the machine, so a wait for the screen is not spent looking.
QImage rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

const QRgb* line(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// The screen's pixels in a rectangle of global coordinates.
QImage screenPixels(const QRect& global) {
    return rgb32(QGuiApplication::primaryScreen()
                     ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                     .toImage());
}

// The first pixel of the rectangle (global) that is not the flat window's colour.
std::optional<QPoint> notFlat(const QRect& global) {
    const QImage shown = screenPixels(global);
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb* pixels = line(shown, y);
        for (int x = 0; x < shown.width(); ++x) {
            if (pixels[x] != kFlat.rgb()) return global.topLeft() + QPoint(x, y);
        }
    }
    return std::nullopt;
}

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The share of the widget's pixels that the screen shows otherwise (a caret may blink).
double hiddenShare(QWidget* w) {
    const QImage own = rgb32(w->grab().toImage());
    const QImage shown = screenPixels(globalRect(w));
    if (own.size() != shown.size() || own.isNull()) return 1.0;
    qsizetype differ = 0;
    for (int y = 0; y < own.height(); ++y) {
        const QRgb* a = line(own, y);
        const QRgb* b = line(shown, y);
        for (int x = 0; x < own.width(); ++x)
            differ += a[x] != b[x] ? 1 : 0;
    }
    return double(differ) / double(qsizetype(own.width()) * own.height());
}

// A name server that answers when the test lets it (or after a long while), so that the test
// can look at the console while a hand-over waits on it.
class HeldNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override {
        std::unique_lock lock(m_mutex);
        m_asked = true;
        m_answered.wait_for(lock, std::chrono::seconds(20), [this] { return m_answer; });
        return std::nullopt;
    }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
    bool asked() {
        const std::lock_guard lock(m_mutex);
        return m_asked;
    }
    void answer() {
        {
            const std::lock_guard lock(m_mutex);
            m_answer = true;
        }
        m_answered.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_asked = false;
    bool m_answer = false;
};

} // namespace

class TestDesktopStacking : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<MDIConsole> m_main;
    NoSystemNames m_noNames;

    // Opens a flat window over the middle of `list` at the first turn `work` gives the event
    // loop, then looks at the screen every few turns while `work` goes on, and once after.
    // Returns the faults seen; `looks` counts the looks taken during the work.
    QStringList watchOver(QWidget* list, const std::function<void()>& work, int& looks) {
        QPointer<FlatWindow> flat;
        QRect covered;
        QStringList faults;
        const auto look = [&](const QString& when) {
            covered = globalRect(flat).adjusted(4, 4, -4, -4) & globalRect(list) &
                      globalRect(m_main->mdiArea()->viewport());
            if (const auto at = notFlat(covered))
                faults << QStringLiteral("%1: %2,%3").arg(when).arg(at->x()).arg(at->y());
        };
        // The first looks come with the first steps of the work, whatever the machine's speed:
        // a turn at every step until then, the run's own budget after.
        const int budget = ui::RunPump::budgetMs();
        ui::RunPump::setBudgetMs(0);
        const auto restore = qScopeGuard([budget] { ui::RunPump::setBudgetMs(budget); });
        int turns = 0;
        looks = 0;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            ++turns;
            if (!flat) {
                flat = ui::Forms::open<FlatWindow>();
                const QRect area = globalRect(m_main->mdiArea()->viewport());
                const QPoint middle = globalRect(list).center();
                frameOf(flat)->move(m_main->mdiArea()->viewport()->mapFromGlobal(
                    middle - QPoint(flat->width() / 2, flat->height() / 2)));
                covered = globalRect(flat).adjusted(4, 4, -4, -4) & globalRect(list) & area;
                turns = 0;
            } else if (turns % 3 == 0) {
                ++looks;
                look(QStringLiteral("turn %1").arg(turns));
                if (looks == kFirstLooks) ui::RunPump::setBudgetMs(budget);
            }
        });
        watcher.start(0);
        work();
        watcher.stop();
        if (!flat || covered.isEmpty()) return {QStringLiteral("the flat window never opened")};
        // The screen once everything has painted.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        look(QStringLiteral("after"));
        return faults;
    }

    // Runs `work` from the event loop, as a click starts it.
    static void fromTheLoop(const std::function<void()>& work) {
        QTimer::singleShot(0, [&] {
            work();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
    }

    // The registry inventory window maximised, with that discovery dialog of its open and three
    // computers ticked in it.
    discovery::DiscoveryWindow* dialogOverMaximised(const QString& dialog,
                                                    FullInvSoftReg*& window) {
        window = ui::Forms::open<FullInvSoftReg>();
        window->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        frameOf(window)->showMaximized();
        (dialog.contains("IPbrowser") ? window->FullInvBScan : window->FullInvBrowse) = 1;
        auto* opened = dynamic_cast<discovery::DiscoveryWindow*>(ui::Forms::openByName(dialog));
        if (auto* scanner = dynamic_cast<IPScanner*>(opened)) {
            scanner->Timer1->stop();
            for (int c = 1; c <= 3; ++c)
                scanner->lstGoodIP->setChecked(scanner->lstGoodIP->addItem(name(c)), true);
        } else if (auto* browser = dynamic_cast<DomainBrowser*>(opened)) {
            browser->xpSideMenuBrowser->clickItem(1, 1);
            for (int row = 1; row <= browser->ListView1->count(); ++row)
                browser->ListView1->setChecked(row, row <= 3);
        }
        return opened;
    }

private slots:
    void initTestCase() { REQUIRE_DESKTOP(); }

    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
        db::SchemaInstaller::createMissingDatabases(m_fx->folder().path());
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
        QVERIFY(QTest::qWaitForWindowExposed(m_main, DesktopLab::kWaitMs));
        QVERIFY(DesktopLab::activate(m_main));
    }

    void cleanup() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::setMainForm(nullptr, nullptr);
        m_fx.reset();
    }

    // A window opened on top of a list that grows during a run stays whole on the screen: no
    // row, header or scroll bar of the list beneath shows through it, during the run or after.
    void windowOnTopOfARunStaysWhole_data() {
        QTest::addColumn<QString>("run");
        QTest::newRow("the scanner's sweep") << "sweep";
        QTest::newRow("the scanner's directory pass") << "directory";
        QTest::newRow("an inventory run") << "inventory";
        QTest::newRow("the installed-products run") << "products";
    }
    void windowOnTopOfARunStaysWhole() {
        QFETCH(QString, run);
        QStringList targets;
        for (int c = 1; c <= kComputers; ++c)
            targets << name(c);
        int looks = 0;
        QStringList faults;
        if (run == "sweep" || run == "directory") {
            auto* window = ui::Forms::open<FullInvSoftReg>();
            window->FullInvBScan = 1;
            auto* scanner =
                dynamic_cast<IPScanner*>(ui::Forms::openByName("FullInvSoftReg_IPbrowser"));
            QVERIFY(scanner);
            scanner->Timer1->stop();
            frameOf(scanner)->move(0, 0);
            discovery::ScannerEcho::Scoped echo([](const QString&, const QByteArray&, int) {
                icmp::EchoResult r;
                r.replies = 1;
                return r;
            });
            resolver::ScopedSystemLookup lookup(m_noNames);
            for (int c = 1; c <= kComputers; ++c)
                scanner->lstPing->setChecked(
                    scanner->lstPing->addItem(run == "sweep" ? address(c) : name(c)),
                    run == "sweep");
            faults = watchOver(
                scanner->lstGoodIP,
                [&] {
                    fromTheLoop([&] {
                        if (run == "sweep")
                            scanner->xpSideMenuIPBrowser->clickItem(1, 4);
                        else
                            scanner->SendPingAD();
                    });
                },
                looks);
            QCOMPARE(scanner->lstGoodIP->count(), kComputers);
        } else if (run == "inventory") {
            auto* window = ui::Forms::open<FullInvSoftReg>();
            window->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
            frameOf(window)->move(0, 0);
            faults = watchOver(
                window->list(),
                [&] {
                    fromTheLoop([&] {
                        inventory::TargetList::write(window->kind(), targets);
                        window->StrClean = QStringLiteral("0");
                        window->GlobalFile = 0;
                        window->ReadSelectedServer();
                    });
                },
                looks);
        } else {
            auto* window = ui::Forms::open<FullInvSoft>();
            window->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
            frameOf(window)->move(0, 0);
            faults = watchOver(
                window->list(),
                [&] {
                    fromTheLoop([&] {
                        inventory::TargetList::write(window->kind(), {name(1)});
                        window->StrClean = QStringLiteral("0");
                        window->GlobalFile = 0;
                        window->ReadSelectedServer();
                    });
                },
                looks);
        }
        QVERIFY2(looks >= kFirstLooks, qPrintable(QString::number(looks)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // The same over a list that fills on a timer: the scanner's addresses, one a tick.
    void windowOnTopOfATimerStaysWhole() {
        auto* window = ui::Forms::open<FullInvSoftReg>();
        window->FullInvBScan = 1;
        auto* scanner = dynamic_cast<IPScanner*>(ui::Forms::openByName("FullInvSoftReg_IPbrowser"));
        QVERIFY(scanner);
        frameOf(scanner)->move(0, 0);
        const QStringList from{"127", "0", "13", "1"};
        const QStringList to{"127", "0", "14", "200"};
        for (int i = 1; i <= 4; ++i) {
            scanner->ipStart(i)->setText(from[i - 1]);
            scanner->ipEnd(i)->setText(to[i - 1]);
        }
        scanner->Timer1->setInterval(0);
        int looks = 0;
        const QStringList faults = watchOver(
            scanner->lstPing,
            [&] {
                scanner->xpSideMenuIPBrowser->clickItem(1, 1);
                for (int turn = 0; turn < 5000 && scanner->Timer1->isActive(); ++turn)
                    QCoreApplication::processEvents();
            },
            looks);
        QCOMPARE(scanner->lstPing->text(scanner->lstPing->count()), QStringLiteral("127.0.14.200"));
        QVERIFY2(looks >= kFirstLooks, qPrintable(QString::number(looks)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // A discovery dialog minimised over a maximised inventory window, for the hand-over to it or
    // by the user, lies clear of the window's status panels throughout the run and after it.
    void minimisedDialogLeavesTheStatusPanelsInSight_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("byUser");
        QTest::newRow("domain browser, hand-over") << "FullInvSoftReg_Browser" << false;
        QTest::newRow("IP scanner, hand-over") << "FullInvSoftReg_IPbrowser" << false;
        QTest::newRow("domain browser, minimised by the user") << "FullInvSoftReg_Browser" << true;
        QTest::newRow("IP scanner, minimised by the user") << "FullInvSoftReg_IPbrowser" << true;
    }
    void minimisedDialogLeavesTheStatusPanelsInSight() {
        QFETCH(QString, dialog);
        QFETCH(bool, byUser);
        FullInvSoftReg* window = nullptr;
        auto* opened = dialogOverMaximised(dialog, window);
        QVERIFY(opened);
        const bool isScanner = dialog.contains("IPbrowser");
        QPointer<discovery::DiscoveryWindow> d(opened);
        QMdiArea* area = m_main->mdiArea();
        // What lies on top at the middle of each status panel, on the screen: the window's own.
        QStringList faults;
        const auto look = [&](const QString& when) {
            const QList<QLabel*> panels =
                window->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            for (int panel = 1; panel <= panels.size(); ++panel) {
                const QLabel* label = panels[panel - 1];
                const QPoint at = label->mapTo(area->viewport(), label->rect().center());
                const QWidget* top = area->viewport()->childAt(at);
                if (!top || !frameOf(window)->isAncestorOf(top))
                    faults << QStringLiteral("%1: panel %2 under %3")
                                  .arg(when)
                                  .arg(panel)
                                  .arg(top ? top->window()->objectName() + "/" +
                                                 QString::fromLatin1(top->metaObject()->className())
                                           : QStringLiteral("nothing"));
            }
        };
        if (byUser) {
            // The scanner's title-bar button; the browser's fixed frame has none, its window
            // menu minimises it.
            QMdiSubWindow* frame = frameOf(opened);
            if (isScanner)
                QVERIFY(
                    DesktopLab::click(frame, titleBarButton(frame, QStyle::SC_TitleBarMinButton)));
            else
                frame->showMinimized();
            QTRY_VERIFY_WITH_TIMEOUT(frame->isMinimized(), DesktopLab::kWaitMs);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            // The main window activated again (after a message box, another program).
            QVERIFY(DesktopLab::xdotool(
                {"windowactivate", "--sync", QString::number(area->window()->winId())}));
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            look("minimised");
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
            return;
        }
        // A turn at every step of the run.
        const int budget = ui::RunPump::budgetMs();
        ui::RunPump::setBudgetMs(0);
        const auto restore = qScopeGuard([budget] { ui::RunPump::setBudgetMs(budget); });
        int turns = 0;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (++turns % 2 == 0 && d && d->parentWidget()->isMinimized())
                look(QString("turn %1").arg(turns));
        });
        watcher.start(0);
        fromTheLoop([&] {
            opened->findChild<ui::SideMenu*>()->clickItem(isScanner ? 2 : 1, isScanner ? 3 : 4);
        });
        watcher.stop();
        QVERIFY(turns > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // Discover, the same dialog, Select: a dialog the user minimised over the maximised window
    // comes back, restored (its state and the screen's pixels), on top and active.
    void chosenAgainComesBack_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("domain browser") << "FullInvSoftReg_Browser";
        QTest::newRow("IP scanner") << "FullInvSoftReg_IPbrowser";
    }
    void chosenAgainComesBack() {
        QFETCH(QString, dialog);
        FullInvSoftReg* window = nullptr;
        discovery::DiscoveryWindow* opened = dialogOverMaximised(dialog, window);
        QVERIFY(opened);
        const bool isScanner = dialog.contains("IPbrowser");
        QMdiSubWindow* frame = frameOf(opened);
        QTRY_VERIFY_WITH_TIMEOUT(hiddenShare(opened) < 0.02, DesktopLab::kWaitMs);
        if (isScanner)
            QVERIFY(DesktopLab::click(frame, titleBarButton(frame, QStyle::SC_TitleBarMinButton)));
        else
            frame->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(frame->isMinimized(), DesktopLab::kWaitMs);

        m_fx->dialogs().modalScripts << [isScanner](QWidget* w) {
            auto* choice = qobject_cast<discovery::DiscoveryChoice*>(w);
            QVERIFY(choice);
            choice->show();
            QVERIFY(QTest::qWaitForWindowExposed(choice, DesktopLab::kWaitMs));
            if (isScanner) QVERIFY(DesktopLab::click(choice->ScanNetwork));
            QTRY_COMPARE_WITH_TIMEOUT(choice->ScanNetwork->isChecked(), isScanner,
                                      DesktopLab::kWaitMs);
            QVERIFY(DesktopLab::click(choice->CmdClose));
            QTRY_VERIFY_WITH_TIMEOUT(!choice->isVisible(), DesktopLab::kWaitMs);
        };
        bool discovered = false; // the window's own handler has returned
        connect(window->cmdDiscovery(), &QPushButton::clicked, this, [&] { discovered = true; });
        QVERIFY(DesktopLab::click(window->cmdDiscovery()));
        QTRY_VERIFY_WITH_TIMEOUT(discovered, DesktopLab::kWaitMs);
        QCOMPARE(m_fx->dialogs().unanswered, QStringList());

        QVERIFY(!(frame->windowState() & Qt::WindowMinimized));
        QMdiArea* area = m_main->mdiArea();
        QVERIFY(area->viewport()->rect().contains(frame->geometry()));
        QCOMPARE(area->activeSubWindow(), frame);
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isActiveWindow(), DesktopLab::kWaitMs);
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).constLast(), frame);
        QVERIFY(frameOf(window)->isMaximized());
        QTRY_VERIFY2_WITH_TIMEOUT(hiddenShare(opened) < 0.02,
                                  qPrintable(QString::number(hiddenShare(opened))),
                                  DesktopLab::kWaitMs);
    }

    // A run begun from the scanner clears the previous run's "Inventory completed" at once,
    // not once the names of its addresses have come.
    void nextRunClearsTheLastOnesEnd() {
        auto* window = ui::Forms::open<FullInvSoftReg>();
        window->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        frameOf(window)->showMaximized();
        fromTheLoop([&] {
            inventory::TargetList::write(window->kind(), {name(1)});
            window->StrClean = QStringLiteral("0");
            window->GlobalFile = 0;
            window->ReadSelectedServer();
        });
        QCOMPARE(InventoryTestBase::panel(window, 3), QString("Inventory completed"));

        window->FullInvBScan = 1;
        auto* scanner = dynamic_cast<IPScanner*>(ui::Forms::openByName("FullInvSoftReg_IPbrowser"));
        QVERIFY(scanner);
        scanner->Timer1->stop();
        // An address the simulated network does not name: the machine's name server is asked.
        scanner->lstGoodIP->setChecked(scanner->lstGoodIP->addItem("127.0.99.1"), true);
        HeldNames names;
        resolver::ScopedSystemLookup lookup(names);
        std::optional<QString> whileNaming;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (!names.asked() || whileNaming) return;
            whileNaming = InventoryTestBase::panel(window, 3);
            names.answer();
        });
        watcher.start(0);
        fromTheLoop([&] { scanner->xpSideMenuIPBrowser->clickItem(2, 3); });
        watcher.stop();
        QVERIFY(whileNaming);
        QCOMPARE(*whileNaming, QString());
    }
};

DESKTOP_TEST_MAIN(TestDesktopStacking)

#include "tst_desktopstacking.moc"
