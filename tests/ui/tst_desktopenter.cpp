// Enter on a focused button, typed on a real X server with a window manager (xdotool): it
// presses the button in the pickers, the alert editors, the catalogue and "Details for this
// alert", as Space does; on a check box it toggles nothing. Held down, either key presses once
// while the server repeats it.
#include "DesktopLab.h"
#include "alerts/PickerFixture.h"

#include "alerts/AlertEditor.h"
#include "alerts/ObjectPicker.h"
#include "alerts/ViewAlerts.h"
#include "platform/db/SchemaInstaller.h"
#include "shell/MDIConsole.h"
#include "ui/RunPump.h"
#include "ui/StatusBar.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <xcb/xproto.h>

namespace {

// The key events the X server sends the program, counted as they arrive, before anything in
// the program takes or drops them; `seen` runs after each.
class ServerKeys final : public QAbstractNativeEventFilter {
public:
    ServerKeys() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ServerKeys() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(ServerKeys)

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_key_press_event_t*>(message);
        const int kind = e->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        if (!code) code = e->detail;
        if (e->detail != code)
            otherKey = true;
        else
            ++(kind == XCB_KEY_PRESS ? presses : releases);
        if (seen) seen();
        return false;
    }

    xcb_keycode_t code = 0; // the held key's
    int presses = 0;        // of the held key, its repeats included
    int releases = 0;
    bool otherKey = false; // a key after it
    std::function<void()> seen;
};

// Runs the event loop until `done` holds after a key event (or a long time has passed), as the
// program runs while a user holds a key: it reads each event as it comes, so the halves of
// many repeats come apart. A loop that turns on a clock reads them together.
bool turnUntil(ServerKeys& keys, const std::function<bool()>& done) {
    QEventLoop loop;
    keys.seen = [&] {
        if (done()) loop.quit();
    };
    QTimer::singleShot(DesktopLab::kWaitMs, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    keys.seen = nullptr;
    return done();
}

// Holds the key down until the server has repeated it `repeats` times, then lets it go; Shift,
// tapped after, marks the end of what the server sent for the held key.
bool hold(const QString& key, int repeats) {
    ServerKeys keys;
    if (!DesktopLab::xdotool({"keydown", key})) return false;
    const bool repeated = turnUntil(keys, [&] { return keys.presses > repeats; });
    if (!DesktopLab::xdotool({"keyup", key}) || !DesktopLab::xdotool({"key", "shift"}))
        return false;
    return turnUntil(keys, [&] { return keys.otherKey; }) && repeated;
}

// A window whose button runs, holding input, until the key that pressed it is let go.
class RunUntilKeyUp final : public ui::Form {
    Q_OBJECT
public:
    RunUntilKeyUp() : button(new QPushButton(QStringLiteral("Run"), this)) {
        button->setObjectName(QStringLiteral("button"));
        (new QVBoxLayout(this))->addWidget(button);
        connect(button, &QPushButton::clicked, this, &RunUntilKeyUp::run);
    }
    QPushButton* button;
    int runs = 0;
    bool letGo = false; // the key went up during the first run

private:
    void run() {
        if (++runs > 1) return;
        ServerKeys keys;
        ui::RunPump pump(this);
        if (!DesktopLab::xdotool({"keyup", "Return"})) return;
        const QDeadlineTimer deadline(DesktopLab::kWaitMs);
        while (keys.releases == 0 && !deadline.hasExpired() && pump.tick()) {
        }
        letGo = keys.releases > 0;
    }
};

} // namespace

class TestDesktopEnter : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerFixture> m_fx;
    QPointer<MDIConsole> m_main;

    // The window opened in the workspace, `control` focused the way a click or Tab leaves it.
    QWidget* focusIn(const QString& window, const QString& control) {
        ui::Form* w = ui::Forms::openByName(window);
        if (!w || !QTest::qWaitForWindowExposed(w, DesktopLab::kWaitMs)) return nullptr;
        QCoreApplication::processEvents(); // the window's own first focus, once it is up
        return focusOn(w->findChild<QWidget*>(control));
    }
    QWidget* focusOn(QWidget* target) {
        if (!target || !target->isVisible() || !target->isEnabled()) return nullptr;
        target->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return target->hasFocus(); }, DesktopLab::kWaitMs))
            return nullptr;
        QCoreApplication::processEvents();
        return target->hasFocus() ? target : nullptr;
    }

private slots:
    void initTestCase() {
        REQUIRE_DESKTOP();
        PickerFixture::registerWindows();
    }

    void init() {
        m_fx = std::make_unique<PickerFixture>(true);
        db::SchemaInstaller::createMissingDatabases(m_fx->folder.path());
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

    // The key on the focused button presses it: a Close closes its window, the editor's
    // "Verify" checks the empty rule and says what is missing.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("service picker, Close") << "WMISelectService"
                                               << "CmdOK"
                                               << "Return" << true;
        QTest::newRow("share picker, Close, keypad Enter") << "WMISelectShare"
                                                           << "CmdOK"
                                                           << "KP_Enter" << true;
        QTest::newRow("alert editor, Verify") << "CreateProcessSMTPAlert"
                                              << "CmdVerify"
                                              << "Return" << false;
        QTest::newRow("alert editor, Cancel") << "CreateShareNETSENDAlert"
                                              << "CmdCancel"
                                              << "KP_Enter" << true;
        QTest::newRow("catalogue, Close") << "ViewAlerts"
                                          << "CmdClose"
                                          << "Return" << true;
        QTest::newRow("details for this alert, Close") << "Parameter"
                                                       << "Command1"
                                                       << "Return" << true;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(bool, closes);
        QWidget* target = focusIn(window, button);
        QVERIFY(target);
        QSignalSpy pressed(qobject_cast<QPushButton*>(target), &QPushButton::clicked);
        const int boxes = m_fx->boxCount();
        QVERIFY(DesktopLab::xdotool({"key", key}));
        QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, DesktopLab::kWaitMs);
        if (closes)
            QTRY_VERIFY_WITH_TIMEOUT(!ui::Forms::findByName(window), DesktopLab::kWaitMs);
        else
            QCOMPARE(m_fx->boxCount(), boxes + 1);
    }

    // A check box is no push button: Enter leaves it as it is and presses nothing; Space, typed
    // after it, toggles it once.
    void enterOnACheckBox() {
        auto* box = qobject_cast<QCheckBox*>(focusIn("CreateProcessSMTPAlert", "CheckTousMois"));
        QVERIFY(box);
        const bool before = box->isChecked();
        QSignalSpy toggled(box, &QCheckBox::toggled);
        const int boxes = m_fx->boxCount();
        QVERIFY(DesktopLab::xdotool({"key", "Return", "space"}));
        QTRY_COMPARE_WITH_TIMEOUT(toggled.count(), 1, DesktopLab::kWaitMs);
        QCOMPARE(box->isChecked(), !before);
        QCOMPARE(m_fx->boxCount(), boxes);
        QVERIFY(ui::Forms::findByName("CreateProcessSMTPAlert"));
    }

    // Held down while the server repeats it (releases and presses, most of them not marked as
    // repeats), Enter or Space presses the focused button once: the LOG editor's "Verify"
    // checks and stores nothing ("Validate", in its place, is not pressed); "Create alert"
    // opens the action chooser without pressing the chooser's focused "SMTP alert"; the
    // catalogue's "Next" moves one record.
    void heldKeyPressesOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        for (const char* key : {"Return", "space"}) {
            QTest::addRow("LOG alert editor, Verify, %s", key) << "CreateServicesLOGalert"
                                                               << "CmdVerify" << key;
            QTest::addRow("service picker, Create alert, %s", key) << "WMISelectService"
                                                                   << "Command1" << key;
            QTest::addRow("catalogue, Next, %s", key) << "ViewAlerts"
                                                      << "CmdNext" << key;
        }
    }
    void heldKeyPressesOnce() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, key);
        for (int i = 0; i < 3; ++i) {
            auto* editor =
                dynamic_cast<alerts::AlertEditor*>(ui::Forms::openByName("CreateServicesLOGalert"));
            QVERIFY(editor);
            verifyAndValidate(editor);
        }
        QCOMPARE(m_fx->rows().size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!ui::Forms::findByName("CreateServicesLOGalert"),
                                 DesktopLab::kWaitMs);

        auto* target = qobject_cast<QPushButton*>(focusIn(window, button));
        QVERIFY(target);
        QPointer<ui::Form> form = ui::Forms::findByName(window);
        if (auto* editor = dynamic_cast<alerts::AlertEditor*>(form.data())) {
            editor->Text1->setText("LAB");
            editor->Text2->setText("SRV01");
            editor->Text3->setText("Spooler");
            editor->Text8->setText("subject");
        } else if (auto* picker = dynamic_cast<alerts::ObjectPicker*>(form.data())) {
            picker->ComboDomaine->setText("LAB");
            picker->ComboServer->setText("SRV01");
            picker->objectBox->setText("Spooler");
        }
        QVERIFY(target->hasFocus());
        QSignalSpy pressed(target, &QPushButton::clicked);
        const int boxes = m_fx->boxCount();
        QVERIFY(hold(key, 8));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(m_fx->rows().size(), 3);
        QVERIFY2(m_fx->boxCount() == boxes, qPrintable(m_fx->boxesSince(boxes).value(0).first));
        if (button == "CmdVerify") {
            auto* editor = dynamic_cast<alerts::AlertEditor*>(form.data());
            QVERIFY(editor);
            QVERIFY(editor->CmdValidate->isVisible());
            QVERIFY(!editor->CmdVerify->isVisible());
        } else if (button == "CmdNext") {
            auto* catalogue = dynamic_cast<alerts::ViewAlerts*>(form.data());
            QVERIFY(catalogue);
            QCOMPARE(catalogue->BarStatus->panelText(2), QString(" Record 2 of 3"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!ui::Forms::findByName(window), DesktopLab::kWaitMs);
            QVERIFY(ui::Forms::findByName("SelectServicesAlerts"));
            for (ui::Form* f : ui::Forms::loaded())
                QVERIFY2(!dynamic_cast<alerts::AlertEditor*>(f), qPrintable(f->formName()));
        }
    }

    // A key let go while a run it started holds the input, its release dropped with the rest:
    // the next Enter presses again.
    void keyLetGoDuringARun() {
        auto* w = ui::Forms::open<RunUntilKeyUp>();
        QVERIFY(w && QTest::qWaitForWindowExposed(w, DesktopLab::kWaitMs));
        QVERIFY(focusOn(w->button));
        const int budget = ui::RunPump::budgetMs();
        ui::RunPump::setBudgetMs(0);
        const auto restore = qScopeGuard([budget] { ui::RunPump::setBudgetMs(budget); });
        QVERIFY(DesktopLab::xdotool({"keydown", "Return"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->runs, 1, DesktopLab::kWaitMs);
        QVERIFY(w->letGo);
        QVERIFY(DesktopLab::xdotool({"key", "Return"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->runs, 2, DesktopLab::kWaitMs);
    }
};

DESKTOP_TEST_MAIN(TestDesktopEnter)

#include "tst_desktopenter.moc"
