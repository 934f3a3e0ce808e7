// The console on a real X server with a window manager, given input as a user gives it
// (xdotool) while an inventory runs: the run takes close requests (its window's Close button and
// title-bar close, the window manager's close of the main window or of a window of its own) and
// finishes the computer at hand before closing; a click or keys on another window reach nothing,
// during the run or after it.
#include "DesktopLab.h"
#include "MdiTitleBar.h"
#include "inventory/InventoryTestBase.h"

#include "inventory/FullInvSoftReg.h"
#include "inventory/TargetList.h"
#include "platform/db/SchemaInstaller.h"
#include "shell/MDIConsole.h"
#include "ui/RunPump.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <functional>

using inventory::FullInvSoftReg;

namespace {

constexpr int kComputers = 1000; // a run with computers ahead when the input is seen
constexpr int kEntries = 2;      // uninstall entries, rows, per computer

QString name(int c) {
    return QStringLiteral("SRV%1").arg(c, 4, 10, QLatin1Char('0'));
}

QStringList allComputers() {
    QStringList names;
    for (int c = 1; c <= kComputers; ++c)
        names << name(c);
    return names;
}

QByteArray fixtureNetwork() {
    QStringList computers;
    for (const QString& n : allComputers())
        computers << QStringLiteral(R"({"name": "%1", "domain": "LAB", "wmi": {"root\\default": {}},
          "registry": {"HKLM": {
          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme": {"values": {
            "DisplayName": {"type": "REG_SZ", "data": "Acme"}}},
          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tools": {"values": {
            "DisplayName": {"type": "REG_SZ", "data": "Tools"}}}}}})")
                         .arg(n);
    return InventoryTestBase::network(computers);
}

// Another window of the workspace: a button that counts its clicks and a box.
class OtherForm final : public ui::Form {
    Q_OBJECT
public:
    OtherForm() : button(new QPushButton(QStringLiteral("Count"), this)), box(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(box);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        setTwipsSize(3600, 2400);
    }
    QPushButton* button;
    QLineEdit* box;
    int clicks = 0;
};

// A window of its own beside the main window.
class OwnForm final : public ui::Form {
    Q_OBJECT
public:
    OwnForm() {
        setOwnWindow(true);
        setTwipsSize(3600, 2400);
    }
};

// Records a close request that reaches a window while a run is on.
class CloseWatch final : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && ui::RunPump::running()) seen = true;
        return false;
    }
};

QMdiSubWindow* frameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

} // namespace

class TestDesktopInput : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<MDIConsole> m_main;
    QPointer<FullInvSoftReg> m_running;

    // Computers the run stored, each with the number of its rows.
    QMap<QString, int> storedRows() const {
        QMap<QString, int> out;
        for (const QStringList& row : m_fx->rows(QStringLiteral("SoftwareReg")))
            ++out[row.value(3)];
        return out;
    }

    // Inventories every computer from the event loop, as a click of the user starts it;
    // `atEachTurn` runs whenever the run turns the loop.
    void runOverAll(const std::function<void()>& atEachTurn) {
        QTimer turns;
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, this, atEachTurn);
        QTimer::singleShot(0, this, [&] {
            turns.start();
            inventory::TargetList::write(m_running->kind(), allComputers());
            m_running->StrClean = QStringLiteral("0");
            m_running->GlobalFile = 0;
            m_running->ReadSelectedServer();
            turns.stop();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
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
        m_running = ui::Forms::open<FullInvSoftReg>();
        m_running->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        // On the right of the workspace, the left left free for another window.
        const QRect view = m_main->mdiArea()->viewport()->rect();
        frameOf(m_running)->setGeometry(view.adjusted(300, 0, 0, 0));
        QCoreApplication::processEvents();
    }

    void cleanup() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::setMainForm(nullptr, nullptr);
        m_fx.reset();
    }

    // A close asked during the run is seen while it runs: the run ends after the computer at
    // hand, which keeps every row, and the window closes then. A window of its own closed by
    // the window manager waits for the run's end too.
    void closeRequestsDuringARun_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the running window's Close button") << "button";
        QTest::newRow("the running window's title-bar close") << "title bar";
        QTest::newRow("the window manager closes the main window") << "main";
        QTest::newRow("the window manager closes a window of its own") << "own";
    }
    void closeRequestsDuringARun() {
        QFETCH(QString, how);
        QPointer<OwnForm> own;
        if (how == "own") {
            own = ui::Forms::open<OwnForm>();
            QVERIFY(QTest::qWaitForWindowExposed(own, DesktopLab::kWaitMs));
        }
        QWidget* target = how == "main" ? static_cast<QWidget*>(m_main.data())
                          : own         ? static_cast<QWidget*>(own.data())
                                        : m_running.data();
        CloseWatch watch;
        target->installEventFilter(&watch);
        QObject scope; // the button may outlive this function: its watch ends here
        connect(m_running->closeButton(), &QPushButton::clicked, &scope,
                [&] { watch.seen = ui::RunPump::running(); });

        bool asked = false;
        bool delivered = false;
        runOverAll([&] {
            if (!asked) {
                asked = true;
                if (how == "button") {
                    delivered = DesktopLab::click(m_running->closeButton());
                } else if (how == "title bar") {
                    QMdiSubWindow* frame = frameOf(m_running);
                    delivered = DesktopLab::click(frame, titleBarCloseButton(frame));
                } else {
                    delivered = DesktopLab::closeWindow(target);
                }
                // The run goes on once the request has reached the window, however long the
                // window system takes: it comes during the run, not after its last computer.
                delivered =
                    delivered && QTest::qWaitFor([&] { return watch.seen; }, DesktopLab::kWaitMs);
            } else if (own && watch.seen && m_running) {
                m_running->close(); // the own window's close was seen: the test ends the run
            }
        });
        QVERIFY(delivered);
        QVERIFY(watch.seen);

        const QMap<QString, int> stored = storedRows();
        QVERIFY(!stored.isEmpty());
        QVERIFY2(stored.size() < kComputers, "the close was not seen before the run's end");
        QCOMPARE(QList<int>(stored.values()), QList<int>(stored.size(), kEntries));
        QVERIFY(!ui::Forms::find<FullInvSoftReg>());
        QVERIFY(!ui::Forms::find<OwnForm>());
        QCOMPARE(ui::Forms::find<MDIConsole>() != nullptr, how != "main");
    }

    // A click on another window's button and keys into its box, given during the run, reach
    // nothing, then or after the run; the running window's Close button, clicked after them, is
    // taken during the run, so they were met (and dropped) before it. After the run the same
    // input acts.
    void inputToOtherWindowsIsDropped() {
        auto* other = ui::Forms::open<OtherForm>();
        frameOf(other)->move(0, 0);
        other->box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other->box->hasFocus(), DesktopLab::kWaitMs);
        bool closeTaken = false;
        QObject scope; // the button may outlive this function: its watch ends here
        connect(m_running->closeButton(), &QPushButton::clicked, &scope,
                [&] { closeTaken = ui::RunPump::running(); });

        bool asked = false;
        bool delivered = false;
        runOverAll([&] {
            if (asked) return;
            asked = true;
            // The run goes on once the click on Close has come, after the other input: all of
            // it during the run.
            delivered = DesktopLab::xdotool({"type", "x"}) && DesktopLab::click(other->button) &&
                        DesktopLab::click(m_running->closeButton()) &&
                        QTest::qWaitFor([&] { return closeTaken; }, DesktopLab::kWaitMs);
        });
        QVERIFY(delivered);
        QVERIFY(closeTaken);
        QVERIFY(storedRows().size() < kComputers);
        QCoreApplication::processEvents();
        QCOMPARE(other->clicks, 0);
        QCOMPARE(other->box->text(), QString());

        other->box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other->box->hasFocus(), DesktopLab::kWaitMs);
        QVERIFY(DesktopLab::xdotool({"type", "y"}));
        QTRY_COMPARE_WITH_TIMEOUT(other->box->text(), QStringLiteral("y"), DesktopLab::kWaitMs);
        QVERIFY(DesktopLab::click(other->button));
        QTRY_COMPARE_WITH_TIMEOUT(other->clicks, 1, DesktopLab::kWaitMs);
    }
};

DESKTOP_TEST_MAIN(TestDesktopInput)

#include "tst_desktopinput.moc"
