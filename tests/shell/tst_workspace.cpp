// The console's workspace as a user sees it: the splash while the side menu is built, where
// windows open in the area of the child windows, and the program's icon on every window.
#include "ShellWorkspace.h"
#include "platform/db/SchemaInstaller.h"
#include "shell/Artwork.h"
#include "shell/Loading.h"
#include "shell/MDIConsole.h"
#include "shell/WindowTable.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {
QMdiSubWindow* frameOf(const QWidget* w) {
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

// Records, for the splash, the side menu's state at the splash's first paint and when it goes.
class SplashWatch final : public QObject {
public:
    int groupsAtFirstPaint = -1;
    bool visibleAtFirstPaint = false;
    int groupsWhenHidden = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* splash = qobject_cast<Loading*>(watched);
        if (!splash) return false;
        auto* main = ui::Forms::find<MDIConsole>();
        const int groups = main ? main->xpSideMenu1->groupCount() : -1;
        if (event->type() == QEvent::Paint && groupsAtFirstPaint < 0) {
            groupsAtFirstPaint = groups;
            visibleAtFirstPaint = splash->isVisible();
        } else if (event->type() == QEvent::Hide && groupsWhenHidden < 0) {
            groupsWhenHidden = groups;
        }
        return false;
    }
};
} // namespace

class TestWorkspace : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QPointer<MDIConsole> m_main;

    QMdiArea* area() const { return m_main->mdiArea(); }
    QRect workspace() const { return area()->viewport()->rect(); }

    void start(QSize size = QSize(1280, 900)) {
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
        m_main->resize(size);
        QCoreApplication::processEvents();
    }

    // A console maximised, as a user leaves it to have room for its list.
    QMdiSubWindow* maximisedConsole() {
        ui::Form* console = ui::Forms::openByName(QStringLiteral("ProcessManagerNow"));
        QMdiSubWindow* sub = frameOf(console);
        if (sub) sub->showMaximized();
        return sub;
    }

private slots:
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(kShellNetwork);
        // Windows over a database close themselves when it is missing.
        db::SchemaInstaller::createMissingDatabases(m_folder->path());
    }
    void cleanupTestCase() { m_folder.reset(); }

    void init() { m_dialogs = std::make_unique<ScriptedInteraction>(); }

    void cleanup() {
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    void splashIsPaintedWhileTheSideMenuIsBuilt() {
        SplashWatch watch;
        qApp->installEventFilter(&watch);
        start();
        qApp->removeEventFilter(&watch);
        QCOMPARE(watch.groupsAtFirstPaint, 0);
        QVERIFY(watch.visibleAtFirstPaint);
        QCOMPARE(watch.groupsWhenHidden, 5);
        QVERIFY(!ui::Forms::find<Loading>());
    }

    // A dialog opened over a maximised console comes up at its design size, whole, in the
    // middle of the workspace; the console stays maximised behind it.
    void fixedSizeWindowOverAMaximisedConsole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("designSize"); // pixels
        QTest::newRow("Create a Process") << "CreateProcess" << QSize(420, 360);
        QTest::newRow("Create a share") << "Createshare" << QSize(400, 260);
        QTest::newRow("Check a service") << "ServiceManageNowOnce" << QSize(560, 400);
        QTest::newRow("Service Status") << "ControlService" << QSize(440, 300);
        QTest::newRow("About") << "aboute" << QSize(420, 210);
        QTest::newRow("inventory chooser") << "AdvancedInventories" << QSize();
        QTest::newRow("graph chooser") << "Console" << QSize();
        QTest::newRow("alert chooser") << "AlertManager" << QSize();
    }

    void fixedSizeWindowOverAMaximisedConsole() {
        QFETCH(QString, window);
        QFETCH(QSize, designSize);
        start();
        QMdiSubWindow* console = maximisedConsole();
        QVERIFY(console && console->isMaximized());

        ui::Form* dialog = ui::Forms::openByName(window);
        QVERIFY(dialog);
        QMdiSubWindow* sub = frameOf(dialog);
        QVERIFY(sub);
        QCOMPARE(area()->activeSubWindow(), sub);
        QVERIFY(!sub->isMaximized());
        QVERIFY(console->isMaximized());
        if (designSize.isValid()) QCOMPARE(dialog->size(), designSize);
        QCOMPARE(dialog->size(), dialog->sizeHint());
        QCOMPARE(sub->widget()->geometry().size(), dialog->size()); // the frame fits it
        QVERIFY2(workspace().contains(sub->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(sub->x())
                                                                       .arg(sub->y())
                                                                       .arg(sub->width())
                                                                       .arg(sub->height())));
        QVERIFY((sub->geometry().center() - workspace().center()).manhattanLength() <= 2);

        // Nothing a user does on its frame makes it bigger.
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QTest::mouseDClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 8));
        QVERIFY(!sub->isMaximized());
        QCOMPARE(dialog->size(), dialog->sizeHint());
        // Going back to the console and to the dialog again changes neither.
        area()->setActiveSubWindow(console);
        area()->setActiveSubWindow(sub);
        QVERIFY(console->isMaximized());
        QVERIFY(!sub->isMaximized());
    }

    // Whatever the size of the workspace, a new window is never cut off by its edge: it is
    // moved inside, a console shrunk to fit, and a workspace too small for a dialog grows.
    void newWindowsOpenWholeInASmallWorkspace_data() {
        QTest::addColumn<QSize>("mainWindow");
        QTest::newRow("smaller than a console") << QSize(960, 640);
        QTest::newRow("smaller than a chooser") << QSize(700, 480);
    }

    void newWindowsOpenWholeInASmallWorkspace() {
        QFETCH(QSize, mainWindow);
        start(mainWindow);
        for (const char* name : {"ProcessManagerNow", "ShareManagerNow", "AdvancedInventories",
                                 "CreateProcess", "PrinterManagerNow", "AlertManager"}) {
            ui::Form* w = ui::Forms::openByName(QLatin1String(name));
            QCoreApplication::processEvents(); // the main window takes its new minimum size
            QMdiSubWindow* sub = frameOf(w);
            QVERIFY(sub);
            QVERIFY2(workspace().contains(sub->geometry()), name);
            if (w->isFixedSize()) QCOMPARE(w->size(), w->sizeHint());
        }
    }

    // A console opened while another is maximised is maximised too; one opened beside normal
    // windows is not.
    void consolesFollowTheWorkspaceState() {
        start();
        QMdiSubWindow* first = maximisedConsole();
        QVERIFY(first);
        QMdiSubWindow* second = frameOf(ui::Forms::openByName(QStringLiteral("ShareManagerNow")));
        QVERIFY(second && second->isMaximized());
        QCOMPARE(area()->activeSubWindow(), second);

        second->showNormal();
        first->showNormal();
        QMdiSubWindow* third = frameOf(ui::Forms::openByName(QStringLiteral("PrinterManagerNow")));
        QVERIFY(third && !third->isMaximized());
    }

    // Closing a dialog gives the window it was opened over back to the user.
    void closingADialogReturnsToItsConsole() {
        start();
        ui::Forms::openByName(QStringLiteral("ShareManagerNow"));
        QMdiSubWindow* console =
            frameOf(ui::Forms::openByName(QStringLiteral("ProcessManagerNow")));
        ui::Form* dialog = ui::Forms::openByName(QStringLiteral("CreateProcess"));
        QVERIFY(console && dialog);
        dialog->closeForm();
        flushDeletes();
        QCOMPARE(area()->activeSubWindow(), console);
    }

    // An action chooser opens whole at its design size, centred in the workspace, its status
    // bar in sight, whatever windows are open around it; the socket chooser, a window of its
    // own, opens centred on the main window.
    void choosersOpenWholeInsideTheWorkspace_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("chooser");
        QTest::newRow("services") << "WMISelectService" << "SelectServicesAlerts";
        QTest::newRow("processes") << "WMISelectProcess" << "SelectProcessesAlerts";
        QTest::newRow("printers") << "WMISelectPrinter" << "SelectPrintersAlerts";
        QTest::newRow("counters") << "PerfmonManager" << "SelectPerfmonsAlerts";
        QTest::newRow("sockets") << "WMISelectSocket" << "SelectSocketsAlerts";
    }

    void choosersOpenWholeInsideTheWorkspace() {
        QFETCH(QString, picker);
        QFETCH(QString, chooser);
        start();
        m_main->move(40, 30);
        // The picker is still on screen when its chooser opens.
        ui::Form* opener = ui::Forms::openByName(picker);
        QVERIFY(opener);
        ui::Form* w = nullptr;
        if (chooser == QLatin1String("SelectSocketsAlerts")) {
            // The socket picker hands over itself.
            opener->findChild<ui::ComboBox*>(QStringLiteral("ComboDomaine"))->setText("LAB");
            opener->findChild<ui::ComboBox*>(QStringLiteral("ComboServer"))->setText("SRV01");
            opener->findChild<QLineEdit*>(QStringLiteral("RemoteP"))->setText("80");
            opener->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            w = ui::Forms::findByName(chooser);
            QVERIFY(w && w->isWindow());
        } else {
            w = ui::Forms::getByName(chooser);
            QVERIFY(w);
            ui::Forms::show(w);
        }
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), w->sizeHint());
        QVERIFY(w->isFixedSize());
        auto* bar = w->findChild<QWidget*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar && bar->isVisible());
        QVERIFY(bar->height() >= bar->minimumSizeHint().height());
        QVERIFY(w->rect().contains(bar->geometry()));
        if (QMdiSubWindow* sub = frameOf(w)) {
            QVERIFY(!sub->isMaximized());
            QVERIFY(workspace().contains(sub->geometry()));
            QVERIFY((sub->geometry().center() - workspace().center()).manhattanLength() <= 2);
        } else {
            // Centred on the main window as far as the screen allows.
            QVERIFY(w->isWindow());
            const QRect screen = m_main->screen()->availableGeometry();
            QRect expected(QPoint(), w->size());
            expected.moveCenter(m_main->frameGeometry().center());
            expected.moveLeft(std::clamp(expected.left(), screen.left(),
                                         screen.right() + 1 - expected.width()));
            expected.moveTop(std::clamp(expected.top(), screen.top(),
                                        screen.bottom() + 1 - expected.height()));
            QCOMPARE(w->frameGeometry().topLeft(), expected.topLeft());
            QVERIFY(w->geometry().topLeft() != QPoint(0, 0));
        }
    }

    // After an inventory run (its window maximised, the scanner that started it minimised)
    // a dialog still opens at its design size; once the inventory window is closed, a console
    // opens at its own size again.
    void windowsAfterAMaximisedInventory() {
        start();
        ui::Form* inventory = ui::Forms::openByName(QStringLiteral("FullInvDisk"));
        ui::Form* scanner = ui::Forms::openByName(QStringLiteral("FullInvDisk_IPbrowser"));
        QVERIFY(inventory && scanner);
        frameOf(scanner)->showMaximized();
        frameOf(scanner)->showMinimized();
        frameOf(inventory)->showMaximized();
        for (const char* name : {"SelectServicesAlerts", "CreateProcess", "Createshare",
                                 "AdvancedInventories", "WMISelectSocket"}) {
            ui::Form* w = ui::Forms::openByName(QLatin1String(name));
            QVERIFY2(w && w->isFixedSize(), name);
            QVERIFY2(!frameOf(w)->isMaximized(), name);
            QCOMPARE(w->size(), w->sizeHint());
            QVERIFY2(workspace().contains(frameOf(w)->geometry()), name);
        }
        QVERIFY(frameOf(inventory)->isMaximized());

        inventory->closeForm();
        flushDeletes();
        QMdiSubWindow* console = frameOf(ui::Forms::openByName(QStringLiteral("ShareManagerNow")));
        QVERIFY(console && !console->isMaximized());
    }

    // The reporting window's side menu is in sight whole, its last groups included, when the
    // workspace has room for it.
    void reportingMenuIsInSight() {
        start();
        ui::Form* w = ui::Forms::openByName(QStringLiteral("Console_Main"));
        QVERIFY(w);
        QCoreApplication::processEvents();
        auto* area = w->findChild<QScrollArea*>(QStringLiteral("menuArea"));
        auto* menu = w->findChild<ui::SideMenu*>(QStringLiteral("xpSideMenuGlobal"));
        QVERIFY(area && menu);
        QCOMPARE(menu->groupCaption(4), QString("Exporting"));
        for (int group = 1; group <= menu->groupCount(); ++group) {
            const QWidget* last = menu->itemWidget(group, menu->itemCount(group));
            const QRect seen(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
            QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(menu->groupCaption(group)));
        }
        QVERIFY(workspace().contains(frameOf(w)->geometry()));
    }

    void everyWindowCarriesTheProgramIcon() {
        start();
        const qint64 program = Artwork::programIcon().cacheKey();
        QVERIFY(!Artwork::programIcon().pixmap(16).isNull());
        QCOMPARE(m_main->windowIcon().cacheKey(), program);
        for (const QString& name : WindowTable::windowNames()) {
            ui::Form* w = nullptr;
            try {
                // The splash is a window of its own, loaded but shown only at start-up.
                w = name == QLatin1String("Loading") ? ui::Forms::getByName(name)
                                                     : ui::Forms::openByName(name);
            } catch (...) {
                QFAIL(qPrintable(name + " does not open"));
            }
            QVERIFY2(w, qPrintable(name));
            // A child shows the icon in its frame; a window of its own in the desktop's.
            const QWidget* frame = frameOf(w) ? static_cast<QWidget*>(frameOf(w)) : w;
            QVERIFY2(frame->windowIcon().cacheKey() == program, qPrintable(name));
        }
    }
};

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
