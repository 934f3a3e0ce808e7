// Enter on a focused button, typed on a real X server with a window manager (xdotool): it
// presses the button in the pickers, the alert editors, the catalogue and "Details for this
// alert", as Space does; on a check box it toggles nothing.
#include "DesktopLab.h"
#include "alerts/PickerFixture.h"

#include "platform/db/SchemaInstaller.h"
#include "shell/MDIConsole.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {} // namespace

class TestDesktopEnter : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerFixture> m_fx;
    QPointer<MDIConsole> m_main;

    // The window opened in the workspace, `control` focused the way a click or Tab leaves it.
    QWidget* focusIn(const QString& window, const QString& control) {
        ui::Form* w = ui::Forms::openByName(window);
        if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
        QCoreApplication::processEvents(); // the window's own first focus, once it is up
        auto* target = w->findChild<QWidget*>(control);
        if (!target || !target->isVisible() || !target->isEnabled()) return nullptr;
        target->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return target->hasFocus(); })) return nullptr;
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
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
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
        QTRY_COMPARE(pressed.count(), 1);
        if (closes)
            QTRY_VERIFY(!ui::Forms::findByName(window));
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
        QTRY_COMPARE(toggled.count(), 1);
        QCOMPARE(box->isChecked(), !before);
        QCOMPARE(m_fx->boxCount(), boxes);
        QVERIFY(ui::Forms::findByName("CreateProcessSMTPAlert"));
    }
};

DESKTOP_TEST_MAIN(TestDesktopEnter)

#include "tst_desktopenter.moc"
