#include "MdiTitleBar.h"

#include "ui/ComboBox.h"
#include "ui/DesktopInteraction.h"
#include "ui/EventTurn.h"
#include "ui/Forms.h"
#include "ui/RunPump.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

namespace {
QStringList g_events;

class AlphaForm final : public ui::Form {
    Q_OBJECT
public:
    int loads = 0;

protected:
    void load() override {
        ++loads;
        g_events << QStringLiteral("load Alpha");
    }
    void unload() override { g_events << QStringLiteral("unload Alpha"); }
};

class BetaForm final : public ui::Form {
    Q_OBJECT
protected:
    void load() override { g_events << QStringLiteral("load Beta"); }
    void unload() override { g_events << QStringLiteral("unload Beta"); }
};

// Unloads itself from its own handler: the instance must survive until the handler returns.
class SelfClosingForm final : public ui::Form {
    Q_OBJECT
public:
    void closeFromHandler() {
        closeForm();
        g_events << QStringLiteral("still here %1").arg(isLoaded());
    }
};
// The main window of the input tests: an MDI area over the whole window.
class MainForm final : public ui::Form {
    Q_OBJECT
public:
    MainForm() : area(new QMdiArea(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area);
        resize(900, 700);
    }
    QMdiArea* area;
};

// A window that runs, with a Close button of its own.
class RunningForm final : public ui::Form {
    Q_OBJECT
public:
    RunningForm() : closeButton(new QPushButton(QStringLiteral("Close"), this)) {
        (new QVBoxLayout(this))->addWidget(closeButton);
        setCloseButton(closeButton);
        connect(closeButton, &QPushButton::clicked, this, [this] { requestClose(); });
        setTwipsSize(4500, 3000);
    }
    QPushButton* closeButton;
};

// Another window: a button that counts its clicks and a box.
class OtherForm final : public ui::Form {
    Q_OBJECT
public:
    OtherForm() : button(new QPushButton(QStringLiteral("Count"), this)), box(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(box);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        setTwipsSize(4500, 3000);
    }
    QPushButton* button;
    QLineEdit* box;
    int clicks = 0;
};

// A window whose button and box have handlers that turn the event loop, as a console's box
// that lists with turns when it gets the focus.
class TurningForm final : public ui::Form {
    Q_OBJECT
public:
    TurningForm() : run(new QPushButton(QStringLiteral("Run"), this)), box(new ui::ComboBox(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(run);
        layout->addWidget(box);
        setTwipsSize(4500, 3000);
    }
    QPushButton* run;
    ui::ComboBox* box;
};

// What a handler saw of the window at a point of its run.
void note(const QString& when, const QPointer<TurningForm>& form) {
    g_events << when + (!form ? ": gone" : form->isLoaded() ? ": loaded" : ": unloaded");
}

QMdiSubWindow* frameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

QPoint centreOf(QWidget* w, QWidget* main) {
    return w->mapTo(main, w->rect().center());
}
} // namespace

class TestForms : public QObject {
    Q_OBJECT

    // Clicks the form's button through the window system from the event loop, and turns the
    // loop until the form is deleted.
    bool clickAndWaitForDeletion(const QPointer<TurningForm>& form) {
        QWidget* top = form->window();
        const QPoint at = centreOf(form->run, top);
        connect(form, &QObject::destroyed, this, [] { g_events << QStringLiteral("deleted"); });
        QSignalSpy deleted(form.data(), &QObject::destroyed);
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
            note(QStringLiteral("click returned"), form);
        });
        return deleted.wait();
    }

private slots:
    void cleanup() {
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        ui::Forms::setMainForm(nullptr, nullptr);
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_events.clear();
    }

    // A run lets timers and paints through; a close asked meanwhile waits for the run's end.
    void runHoldsInputAndClose() {
        auto* alpha = ui::Forms::get<AlphaForm>();
        auto* beta = ui::Forms::get<BetaForm>();
        alpha->show();
        ui::RunPump::setBudgetMs(0);
        {
            ui::RunPump run(alpha);
            bool painted = false;
            QTimer::singleShot(0, alpha, [&] { painted = true; });
            QVERIFY(run.tick());
            QVERIFY(painted); // timers and paints go on
            QVERIFY(!alpha->close());
            QVERIFY(!beta->close());
            QVERIFY(alpha->isLoaded());
            QVERIFY(beta->isLoaded());
            QVERIFY(!run.tick()); // the running window stops after its item
            QVERIFY(run.closeRequested());
        }
        QVERIFY(!alpha->isLoaded());
        QVERIFY(!beta->isLoaded());
        QCOMPARE(g_events,
                 (QStringList{QStringLiteral("load Alpha"), QStringLiteral("load Beta"),
                              QStringLiteral("unload Alpha"), QStringLiteral("unload Beta")}));
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QVERIFY(!ui::RunPump::running());
    }

    // Input given through the window system during a run reaches no window: a click on another
    // window's button and keys into its box are dropped, not kept for after the run. A close
    // request is not input: the running window's Close button (clicked or pressed with Space)
    // and its title-bar close are taken, and held until the run ends. After the run the same
    // input acts at once.
    void runDropsInputButTakesCloseRequests_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button clicked") << "click";
        QTest::newRow("Space on the Close button") << "space";
        QTest::newRow("title-bar close") << "title bar";
    }
    void runDropsInputButTakesCloseRequests() {
        QFETCH(QString, how);
        auto* main = ui::Forms::open<MainForm>();
        ui::Forms::setMainForm(main, main->area);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QWindow* window = main->windowHandle();
        auto* other = ui::Forms::open<OtherForm>();
        auto* running = ui::Forms::open<RunningForm>();
        frameOf(other)->move(0, 0);
        frameOf(running)->move(400, 200);
        const auto askClose = [&] {
            if (how == "click") {
                QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(running->closeButton, main));
            } else if (how == "space") {
                running->closeButton->setFocus();
                QTest::keyClick(window, Qt::Key_Space);
            } else {
                const QPoint at =
                    frameOf(running)->mapTo(main, titleBarCloseButton(frameOf(running)));
                QTest::mouseMove(window, at);
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
            }
        };
        const auto typeAndClick = [&] {
            other->box->setFocus();
            QTest::keyClick(window, Qt::Key_A);
            QTest::keyClick(window, Qt::Key_B);
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(other->button, main));
        };

        ui::RunPump::setBudgetMs(0);
        {
            ui::RunPump run(running);
            QTimer::singleShot(0, running, [&] {
                typeAndClick();
                askClose();
            });
            QVERIFY(!run.tick()); // the close was seen in the turn
            QVERIFY(running->isLoaded());
            QCOMPARE(other->clicks, 0);
            QCOMPARE(other->box->text(), QString());
        }
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QVERIFY(!ui::Forms::find<RunningForm>());
        QCoreApplication::processEvents();
        QCOMPARE(other->clicks, 0);
        QCOMPARE(other->box->text(), QString());

        typeAndClick();
        QCOMPARE(other->clicks, 1);
        QCOMPARE(other->box->text(), QStringLiteral("ab"));
        running = ui::Forms::open<RunningForm>();
        frameOf(running)->move(400, 200);
        askClose();
        QVERIFY(!ui::Forms::find<RunningForm>());
        ui::Forms::setMainForm(nullptr, nullptr);
    }

    // Input the window system gave but the run did not turn the loop for since is dropped
    // when the run ends, not delivered to whatever is under the mouse by then.
    void inputLeftAtTheRunsEndIsDropped() {
        auto* other = ui::Forms::open<OtherForm>();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        const QPoint at = centreOf(other->button, other);
        {
            ui::RunPump run(other);
            const auto post = [&](QEvent::Type type, Qt::MouseButtons buttons) {
                QCoreApplication::postEvent(other->windowHandle(),
                                            new QMouseEvent(type, at, other->mapToGlobal(at),
                                                            Qt::LeftButton, buttons,
                                                            Qt::NoModifier));
            };
            post(QEvent::MouseButtonPress, Qt::LeftButton);
            post(QEvent::MouseButtonRelease, Qt::NoButton);
        }
        QCoreApplication::processEvents();
        QCOMPARE(other->clicks, 0);
    }

    // A dialog that a turn of the run opens runs its own loop and takes the user's input.
    void dialogOpenedInARunTakesInput() {
        auto* running = ui::Forms::open<RunningForm>();
        int result = -1;
        ui::RunPump::setBudgetMs(0);
        {
            ui::RunPump run(running);
            QTimer::singleShot(0, running, [&] {
                QDialog dialog;
                auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
                connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
                QTimer::singleShot(0, &dialog, [&] {
                    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                                      centreOf(ok, &dialog));
                    if (dialog.isVisible()) dialog.reject(); // the click was dropped
                });
                result = dialog.exec();
            });
            QVERIFY(run.tick());
        }
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QCOMPARE(result, int(QDialog::Accepted));
    }

    // The main window asked to close (the program quitting) ends every run after its item,
    // as a close of the running window does; the main window then closes.
    void quittingEndsARun() {
        auto* main = ui::Forms::get<BetaForm>();
        auto* alpha = ui::Forms::get<AlphaForm>();
        ui::Forms::setMainForm(main, nullptr);
        {
            ui::RunPump run(alpha);
            QVERIFY(run.tick());
            QVERIFY(!main->close());
            QVERIFY(!run.tick());
            QVERIFY(main->isLoaded());
        }
        ui::Forms::setMainForm(nullptr, nullptr);
        QVERIFY(!main->isLoaded());
        QVERIFY(alpha->isLoaded());
    }

    void openCreatesRaisesAndReloads() {
        QMdiArea area;
        area.show();
        ui::Forms::setMainForm(nullptr, &area);
        auto* first = ui::Forms::open<AlphaForm>();
        QVERIFY(first);
        QCOMPARE(first->loads, 1);
        QCOMPARE(first->objectName(), QStringLiteral("AlphaForm"));
        QVERIFY(first->isVisible());
        QCOMPARE(ui::Forms::open<AlphaForm>(), first);
        QCOMPARE(first->loads, 1);
        QCOMPARE(area.activeSubWindow()->widget(), first);

        QPointer<AlphaForm> old(first);
        first->close();
        QVERIFY(!ui::Forms::find<AlphaForm>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        auto* second = ui::Forms::open<AlphaForm>();
        QCOMPARE(second->loads, 1);
        QCOMPARE(g_events, (QStringList{"load Alpha", "unload Alpha", "load Alpha"}));
        ui::Forms::setMainForm(nullptr, nullptr);
    }

    void getLoadsWithoutShowing() {
        auto* f = ui::Forms::get<BetaForm>();
        QVERIFY(f && f->isLoaded());
        QVERIFY(!f->isVisible());
        QCOMPARE(ui::Forms::find<BetaForm>(), f);
    }

    void unloadAllRunsLastLoadedFirst() {
        ui::Forms::open<BetaForm>();
        ui::Forms::open<AlphaForm>();
        ui::Forms::unloadAll();
        QCOMPARE(g_events, (QStringList{"load Beta", "load Alpha", "unload Alpha", "unload Beta"}));
        QCOMPARE(ui::Forms::loadedCount(), 0);
    }

    void registryOpensByName() {
        ui::Forms::registerWindow(QStringLiteral("BetaForm"), [] { return new BetaForm; });
        QVERIFY(ui::Forms::isRegistered(QStringLiteral("BetaForm")));
        ui::Form* f = ui::Forms::openByName(QStringLiteral("BetaForm"));
        QVERIFY(f);
        QCOMPARE(ui::Forms::openByName(QStringLiteral("BetaForm")), f);
        QVERIFY(!ui::Forms::openByName(QStringLiteral("NoSuchWindow")));
    }

    // A handler entered between two turns of another (the box's focus-in, given by the click's
    // handler) turns the loop, and the window is closed meanwhile: it is unloaded at once, kept
    // through the click handler's later turns, and deleted by the event loop once that handler
    // has returned.
    void closeInAHandlerEnteredBetweenTurns_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("own window, its close") << "close";
        QTest::newRow("own window, by the window system") << "window system";
        QTest::newRow("MDI window, its title-bar close") << "title bar";
    }
    void closeInAHandlerEnteredBetweenTurns() {
        QFETCH(QString, how);
        MainForm* main = nullptr;
        if (how == "title bar") {
            main = ui::Forms::open<MainForm>();
            ui::Forms::setMainForm(main, main->area);
        }
        QPointer<TurningForm> form = ui::Forms::open<TurningForm>();
        QWidget* top = form->window();
        QVERIFY(QTest::qWaitForWindowActive(top));
        QVERIFY(!form->box->hasFocus());
        const auto askClose = [&] {
            if (how == "close") {
                form->close();
            } else if (how == "window system") {
                top->windowHandle()->close();
            } else {
                const QPoint at = frameOf(form)->mapTo(main, titleBarCloseButton(frameOf(form)));
                QTest::mouseMove(top->windowHandle(), at);
                QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
            }
        };
        connect(form->box, &ui::ComboBox::gotFocus, this, [&] {
            QMetaObject::invokeMethod(this, askClose, Qt::QueuedConnection);
            ui::EventTurn::turn();
            note(QStringLiteral("box turned"), form);
        });
        connect(form->run, &QPushButton::clicked, this, [&] {
            ui::EventTurn::turn();
            note(QStringLiteral("click turned"), form);
            if (form) form->box->setFocus();
            for (int i = 0; i < 2; ++i) {
                ui::EventTurn::turn();
                note(QStringLiteral("click turned"), form);
            }
        });
        QVERIFY(clickAndWaitForDeletion(form));
        QCOMPARE(g_events, (QStringList{"click turned: loaded", "box turned: unloaded",
                                        "click turned: unloaded", "click turned: unloaded",
                                        "click returned: unloaded", "deleted"}));
        QCOMPARE(ui::Forms::loaded(), (main ? QList<ui::Form*>{main} : QList<ui::Form*>{}));
    }

    // Closed while a click's handler waits in a dialog's own loop, the window stays until the
    // dialog and the handler have returned; the event loop then deletes it.
    void closeDuringADialogOfAHandler() {
        QPointer<TurningForm> form = ui::Forms::open<TurningForm>();
        QVERIFY(QTest::qWaitForWindowActive(form));
        connect(form->run, &QPushButton::clicked, this, [&] {
            QDialog dialog;
            QTimer::singleShot(0, &dialog, [&] {
                if (form) form->windowHandle()->close();
                note(QStringLiteral("closed in the dialog"), form);
                dialog.reject();
            });
            dialog.exec();
            note(QStringLiteral("dialog returned"), form);
        });
        QVERIFY(clickAndWaitForDeletion(form));
        QCOMPARE(g_events,
                 (QStringList{"closed in the dialog: unloaded", "dialog returned: unloaded",
                              "click returned: unloaded", "deleted"}));
    }

    // With no event loop under it (the program starting), a message box's loop is the only one
    // running: a window closed in it stays until the handler that asked has returned, and goes
    // with the next flush of deferred deletions.
    void closeDuringAMessageBoxWithNoLoopUnder() {
        QPointer<TurningForm> form = ui::Forms::open<TurningForm>();
        QVERIFY(QTest::qWaitForWindowActive(form));
        connect(form->run, &QPushButton::clicked, this, [&] {
            QTimer::singleShot(0, this, [&] {
                if (form) form->windowHandle()->close();
                note(QStringLiteral("closed in the box"), form);
                // Posted after the close's own events: the box's loop takes those first.
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            });
            ui::DesktopInteraction().msgBox(QStringLiteral("Go on?"), ui::Vb::OKOnly, {});
            note(QStringLiteral("box returned"), form);
            ui::EventTurn::turn();
            note(QStringLiteral("click turned"), form);
        });
        form->run->click();
        note(QStringLiteral("click returned"), form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QCOMPARE(g_events, (QStringList{"closed in the box: unloaded", "box returned: unloaded",
                                        "click turned: unloaded", "click returned: unloaded"}));
    }

    void closingFromOwnHandlerIsSafe() {
        auto* f = ui::Forms::open<SelfClosingForm>();
        f->closeFromHandler();
        QCOMPARE(g_events, (QStringList{"still here 0"}));
        QVERIFY(!ui::Forms::find<SelfClosingForm>());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
