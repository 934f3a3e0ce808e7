/*
 * Checks two windows that only show information: the alert details window, whose read-only boxes
 * its caller fills after opening it, and the inventories help window. Each test opens a console as
 * main form. Cleanup unloads everything and delivers deferred deletes, so a window opened by name
 * starts from its defaults. Opening the details window again returns the loaded one, and only
 * closing it resets its boxes.
 */
#include "shell/HelpWMI01.h"
#include "shell/MDIConsole.h"
#include "shell/Parameter.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"
#include "ui/ThemedPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The eight read-only boxes of the details window, each checked empty after the window is
// reopened.
const QStringList kBoxes = {"Text5",  "Text6",  "Text7",  "Text8",
                            "Text12", "Text19", "Text16", "Text17"};
} // namespace

class TestPassiveWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;

    // As the alert catalogue does it: open by name, then write the boxes.
    static ui::Form* showDetails(const QString& server, const QString& months) {
        // openByName returns the already loaded window when there is one, so a second call
        // overwrites the same boxes.
        ui::Form* details = ui::Forms::openByName(QStringLiteral("Parameter"));
        details->findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(server);
        details->findChild<QLineEdit*>(QStringLiteral("Text12"))->setText(months);
        return details;
    }

private slots:
    // Nothing here writes to the program folder: one fresh copy serves every test.
    void initTestCase() { m_folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() { m_folder.reset(); }

    void init() {
        m_dialogs = std::make_unique<ScriptedInteraction>();
        ui::Forms::open<MDIConsole>();
    }

    void cleanup() {
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    void detailsLayout_data() {
        // Each row names a box, the frame that holds it, its caption, its top and its width.
        // Values are in units of 15 per pixel, so top 360 is 24 pixels and width 2415 is 161.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::newRow("Text5") << "Text5"
                               << "xpFrame1"
                               << "Send to:" << 360 << 2415;
        QTest::newRow("Text8") << "Text8"
                               << "xpFrame1"
                               << "Subject:" << 840 << 2415;
        QTest::newRow("Text6") << "Text6"
                               << "xpFrame2"
                               << "From:" << 360 << 2415;
        QTest::newRow("Text7") << "Text7"
                               << "xpFrame2"
                               << "To:" << 840 << 2415;
        QTest::newRow("Text12") << "Text12"
                                << "xpFrame3"
                                << "Month:" << 360 << 4695;
        QTest::newRow("Text19") << "Text19"
                                << "xpFrame3"
                                << "Day:" << 840 << 4695;
        QTest::newRow("Text16") << "Text16"
                                << "xpFrame3"
                                << "Hour:" << 1320 << 4695;
        QTest::newRow("Text17") << "Text17"
                                << "xpFrame3"
                                << "Minute:" << 1800 << 4695;
    }

    void detailsLayout() {
        QFETCH(QString, box);
        QFETCH(QString, frame);
        QFETCH(QString, label);
        QFETCH(int, top);
        QFETCH(int, width);
        ui::Form* details = ui::Forms::openByName(QStringLiteral("Parameter"));
        QCOMPARE(details->windowTitle(), QStringLiteral(" Details for this alert"));
        auto* edit = details->findChild<QLineEdit*>(box);
        QVERIFY(edit && edit->isReadOnly() && edit->text().isEmpty());
        QCOMPARE(edit->parentWidget()->objectName(), frame);
        // All boxes share left edge 1080, which is 72 pixels, and height 315, which is 21 pixels.
        QCOMPARE(edit->geometry(), QRect(1080 / 15, top / 15, width / 15, 315 / 15));
        // Each caption label is found by the box name with Label_ in front.
        auto* caption = details->findChild<QLabel*>(QStringLiteral("Label_") + box);
        QCOMPARE(caption->text(), label);
        QCOMPARE(caption->x(), 240 / 15);
    }

    void detailsFrames() {
        ui::Form* details = ui::Forms::openByName(QStringLiteral("Parameter"));
        auto frame = [details](const char* name) {
            return details->findChild<ui::ThemedPanel*>(QLatin1String(name));
        };
        QCOMPARE(frame("xpFrame1")->caption(), QStringLiteral("Transfert infos"));
        // Frame geometries are compared in pixels directly.
        QCOMPARE(frame("xpFrame1")->geometry(), QRect(32, 96, 249, 97));
        QCOMPARE(frame("xpFrame2")->caption(), QStringLiteral("Contact infos"));
        QCOMPARE(frame("xpFrame2")->geometry(), QRect(32, 200, 249, 97));
        QCOMPARE(frame("xpFrame3")->caption(), QStringLiteral("Schedule"));
        QCOMPARE(frame("xpFrame3")->geometry(), QRect(304, 96, 409, 161));
        QCOMPARE(frame("xpFrame3")->borderColor(), QColor(0x7A, 0x96, 0xDF));
        QCOMPARE(frame("xpPanel1")->geometry(), QRect(0, 0, 745, 73));
        QCOMPARE(frame("xpPanel2")->geometry(), QRect(0, 327, 745, 57));
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("Details for this alert"));
        QCOMPARE(details->findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("Close"));
    }

    void detailsCannotBeEdited() {
        ui::Form* details = showDetails(QStringLiteral("smtp.lab"), QStringLiteral("january,"));
        auto* edit = details->findChild<QLineEdit*>(QStringLiteral("Text5"));
        edit->setFocus();
        // Typing and Backspace must leave the read-only text exactly as the caller set it.
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("smtp.lab"));
    }

    void secondAlertReplacesTheFirstAndReopeningStartsEmpty() {
        ui::Form* first = showDetails(QStringLiteral("smtp.one"), QStringLiteral("january,"));
        ui::Form* second = showDetails(QStringLiteral("smtp.two"), QStringLiteral("march,"));
        // Same pointer: the second alert fills the window already loaded for the first one.
        QCOMPARE(second, first);
        QCOMPARE(second->findChild<QLineEdit*>(QStringLiteral("Text5"))->text(),
                 QStringLiteral("smtp.two"));
        // The console and a single details window.
        QCOMPARE(ui::Forms::loadedCount(), 2);

        QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        // Command1 unloads the window; after deferred deletes, a new open starts with every box
        // empty.
        QVERIFY(!ui::Forms::findByName(QStringLiteral("Parameter")));
        flushDeletes();
        ui::Form* again = ui::Forms::openByName(QStringLiteral("Parameter"));
        for (const QString& box : kBoxes)
            QCOMPARE(again->findChild<QLineEdit*>(box)->text(), QString());
    }

    void helpWindow() {
        ui::Form* help = ui::Forms::openByName(QStringLiteral("HelpWMI01"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Inventories reporting help"));
        auto* header = help->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(header->text(), QStringLiteral("Help..."));
        QCOMPARE(header->font().family(), QFont(QStringLiteral("Arial")).family());
        // Image1 is a label, and it must carry some text.
        QVERIFY(!help->findChild<QLabel*>(QStringLiteral("Image1"))->text().isEmpty());
        QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("CmdClose")),
                          Qt::LeftButton);
        QVERIFY(!ui::Forms::findByName(QStringLiteral("HelpWMI01")));
        // Closing help unloads only that window; the main form stays loaded.
        QVERIFY(ui::Forms::mainForm()->isLoaded());
    }
};

QTEST_MAIN(TestPassiveWindows)
#include "tst_passive_windows.moc"
