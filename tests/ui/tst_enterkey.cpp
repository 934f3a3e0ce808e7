// Enter on a focused push button presses it, in every window: the runtime's one filter, beside
// what Qt and the window base already do with Enter (a dialog's auto-default buttons, the
// window's default button, a multi-line box, a check box) and a run that holds input.
#include "ui/Forms.h"
#include "ui/RunPump.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Two buttons that count their presses, a check box, a line box and a multi-line box.
struct Parts {
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QCheckBox* check = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* lines = nullptr;
    int firstPresses = 0;
    int secondPresses = 0;

    void build(QWidget* window) {
        first = new QPushButton(QStringLiteral("First"), window);
        second = new QPushButton(QStringLiteral("Second"), window);
        check = new QCheckBox(QStringLiteral("Check"), window);
        line = new QLineEdit(window);
        lines = new QPlainTextEdit(window);
        auto* layout = new QVBoxLayout(window);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, check, line, lines})
            layout->addWidget(w);
        QObject::connect(first, &QPushButton::clicked, window, [this] { ++firstPresses; });
        QObject::connect(second, &QPushButton::clicked, window, [this] { ++secondPresses; });
    }
    QWidget* named(const QString& name) const {
        if (name == QLatin1String("first")) return first;
        if (name == QLatin1String("second")) return second;
        if (name == QLatin1String("check")) return check;
        if (name == QLatin1String("line")) return line;
        return lines;
    }
};

class PanelForm final : public ui::Form {
    Q_OBJECT
public:
    PanelForm() { parts.build(this); }
    Parts parts;
};

class PanelDialog final : public QDialog {
    Q_OBJECT
public:
    PanelDialog() { parts.build(this); }
    Parts parts;
};

// A window that runs, with a Close button of its own.
class RunningForm final : public ui::Form {
    Q_OBJECT
public:
    RunningForm() : closeButton(new QPushButton(QStringLiteral("Close"), this)) {
        (new QVBoxLayout(this))->addWidget(closeButton);
        setCloseButton(closeButton);
        connect(closeButton, &QPushButton::clicked, this, [this] { requestClose(); });
    }
    QPushButton* closeButton;
};

void focus(QWidget* w) {
    w->activateWindow();
    w->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    QVERIFY(w->hasFocus());
}

} // namespace

class TestEnterKey : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What Enter does in a window and in a dialog, by the control that has the focus; with
    // `second` the window's default button or not.
    void enterByFocus_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("secondDefault");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("firstPresses");
        QTest::addColumn<int>("secondPresses");
        for (const bool dialog : {false, true}) {
            const QByteArray in = dialog ? "dialog: " : "window: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(in + name) << dialog;
            };
            row("Return on a button") << "first" << false << int(Qt::Key_Return) << 1 << 0;
            row("keypad Enter on a button") << "first" << false << int(Qt::Key_Enter) << 1 << 0;
            // The focused button, not the default one, as on Windows.
            row("Return on a button beside the default")
                << "first" << true << int(Qt::Key_Return) << 1 << 0;
            // Qt presses it on its own: once.
            row("Return on the default button")
                << "second" << true << int(Qt::Key_Return) << 0 << 1;
            // A check box is no push button: Enter goes on to the default button.
            row("Return on a check box") << "check" << true << int(Qt::Key_Return) << 0 << 1;
            row("Return in a line box") << "line" << true << int(Qt::Key_Return) << 0 << 1;
            // A multi-line box keeps Enter as its line break.
            row("Return in a multi-line box") << "lines" << true << int(Qt::Key_Return) << 0 << 0;
        }
    }
    void enterByFocus() {
        QFETCH(bool, dialog);
        QFETCH(QString, focused);
        QFETCH(bool, secondDefault);
        QFETCH(int, key);
        QFETCH(int, firstPresses);
        QFETCH(int, secondPresses);
        PanelForm form;
        PanelDialog box;
        QWidget* window = dialog ? static_cast<QWidget*>(&box) : &form;
        Parts& parts = dialog ? box.parts : form.parts;
        parts.second->setDefault(secondDefault);
        window->show();
        QWidget* target = parts.named(focused);
        focus(target);
        const Qt::KeyboardModifiers mods =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), mods);
        QCOMPARE(parts.firstPresses, firstPresses);
        QCOMPARE(parts.secondPresses, secondPresses);
        QCOMPARE(parts.check->isChecked(), false);
        QCOMPARE(parts.lines->toPlainText(), QString(focused == "lines" ? "\n" : ""));
    }

    // A held key presses the button once, as Space does; a disabled button is not pressed.
    void heldKeyAndDisabledButton_data() {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("window") << false;
        QTest::newRow("dialog") << true;
    }
    void heldKeyAndDisabledButton() {
        QFETCH(bool, dialog);
        PanelForm form;
        PanelDialog box;
        QWidget* window = dialog ? static_cast<QWidget*>(&box) : &form;
        Parts& parts = dialog ? box.parts : form.parts;
        window->show();
        focus(parts.first);
        QTest::keyPress(parts.first, Qt::Key_Return);
        for (int i = 0; i < 5; ++i)
            QTest::simulateEvent(parts.first, true, Qt::Key_Return, {}, QStringLiteral("\r"), true);
        QTest::keyRelease(parts.first, Qt::Key_Return);
        QCOMPARE(parts.firstPresses, 1);

        parts.first->setEnabled(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(parts.first, &press);
        QCOMPARE(parts.firstPresses, 1);
    }

    // While a run holds the input, Enter on a focused button of another window does nothing,
    // then or after; Enter on the running window's own Close button is a close request, taken
    // during the run and carried out at its end.
    void duringARun() {
        auto* other = ui::Forms::open<PanelForm>();
        auto* running = ui::Forms::open<RunningForm>();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QVERIFY(QTest::qWaitForWindowExposed(running));
        ui::RunPump::setBudgetMs(0);
        {
            ui::RunPump run(running);
            QTimer::singleShot(0, running, [&] {
                focus(other->parts.first);
                QTest::keyClick(other->parts.first, Qt::Key_Return);
                focus(running->closeButton);
                QTest::keyClick(running->closeButton, Qt::Key_Return);
            });
            QVERIFY(!run.tick()); // the close was seen in the turn
            QVERIFY(running->isLoaded());
        }
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QVERIFY(!ui::Forms::find<RunningForm>());
        QCoreApplication::processEvents();
        QCOMPARE(other->parts.firstPresses, 0);

        focus(other->parts.first);
        QTest::keyClick(other->parts.first, Qt::Key_Return);
        QCOMPARE(other->parts.firstPresses, 1);
    }
};

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
