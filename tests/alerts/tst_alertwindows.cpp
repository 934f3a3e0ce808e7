// The program opens the choosers and editors by the names the pickers use, and the main
// window's way to new alerts still works.
#include "AlertsFixture.h"

#include "alerts/ActionChooser.h"
#include "alerts/AlertEditor.h"
#include "shell/AlertManager.h"
#include "shell/MDIConsole.h"
#include "shell/WindowTable.h"
#include "ui/SideMenu.h"

#include <QtTest>

#include <memory>

class TestAlertWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<AlertsFixture>(false); }
    void cleanup() {
        m_fx.reset();
        ui::Forms::setMainForm(nullptr, nullptr);
    }

    void everyWindowOpensByItsName() {
        WindowTable::registerWindows();
        int choosers = 0;
        int editors = 0;
        for (const QString& name : WindowTable::windowNames()) {
            if (!name.startsWith("Select") &&
                !(name.startsWith("Create") && name.contains("alert", Qt::CaseInsensitive)))
                continue;
            ui::Form* w = ui::Forms::getByName(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->formName(), name);
            choosers += qobject_cast<alerts::ActionChooser*>(w) != nullptr;
            editors += qobject_cast<alerts::AlertEditor*>(w) != nullptr;
            w->closeForm();
        }
        QCOMPARE(choosers, 5);
        QCOMPARE(editors, 24);
    }

    // "Creating alerts" opens the alert-type chooser; a link whose picker does not exist yet
    // leaves it open and opens nothing.
    void creatingAlertsStillOpensTheAlertManager() {
        MDIConsole* main = ui::Forms::open<MDIConsole>();
        QVERIFY(main);
        main->xpSideMenu1->clickItem(4, 1);
        auto* manager = ui::Forms::find<AlertManager>();
        QVERIFY(manager);
        const int before = ui::Forms::loadedCount();
        for (int link : manager->linkIndexes()) {
            const QString target = manager->design().links[link].target;
            if (target.isEmpty() || ui::Forms::isRegistered(target)) continue;
            manager->LabelLink_Click(link);
            QCOMPARE(ui::Forms::loadedCount(), before);
        }
    }
};

QTEST_MAIN(TestAlertWindows)
#include "tst_alertwindows.moc"
