#include "ui/Forms.h"
#include "ui/RunPump.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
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
} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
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
        QCOMPARE(g_events, (QStringList{QStringLiteral("load Alpha"), QStringLiteral("load Beta"),
                                        QStringLiteral("unload Alpha"),
                                        QStringLiteral("unload Beta")}));
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        QVERIFY(!ui::RunPump::running());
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

    void closingFromOwnHandlerIsSafe() {
        auto* f = ui::Forms::open<SelfClosingForm>();
        f->closeFromHandler();
        QCOMPARE(g_events, (QStringList{"still here 0"}));
        QVERIFY(!ui::Forms::find<SelfClosingForm>());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
