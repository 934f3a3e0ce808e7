// The kit's tree view (keys unique in the whole tree, removal with the children, clicks by
// key) and the counter-browse dialog over the performance-data stand-in.
#include "support/TestProgramFolder.h"

#include "platform/files/PlatformError.h"
#include "platform/simnet/Network.h"
#include "ui/CounterBrowseDialog.h"
#include "ui/TreeView.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Runs the call and returns the number of the PlatformError it throws, or 0 if it returns
// normally; any other exception passes on to the test. For example, adding under the missing
// parent "zz" returns ElementNotFound.
qint64 errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlatformError& e) {
        return e.number();
    }
    return 0;
}

// The simulated network: one workstation and two computers. SRV01 has counters of three objects at
// levels 100 and 300, two of them under the same Process instance svchost. SRV02 is marked as not
// answering. The dialog tests below count on these entries as written.
const QByteArray kNetwork = R"json({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [
    {"name": "SRV01", "domain": "LAB", "address": "127.0.10.1",
     "counters": [
       {"object": "Processor", "instance": "_Total", "counter": "% Processor Time", "level": 100,
        "values": [1]},
       {"object": "Processor", "instance": "0", "counter": "% Processor Time", "level": 100,
        "values": [1]},
       {"object": "Processor", "instance": "0", "counter": "% DPC Time", "level": 300,
        "values": [1]},
       {"object": "Process", "instance": "svchost", "counter": "ID Process", "level": 100,
        "values": [1]},
       {"object": "Process", "instance": "svchost", "counter": "ID Process", "level": 100,
        "values": [2]},
       {"object": "Memory", "counter": "Available MBytes", "level": 100, "values": [1]}
     ]},
    {"name": "SRV02", "domain": "LAB", "address": "127.0.10.2", "answers": false}
  ]
})json";

} // namespace

class TestTreeAndCounters : public QObject {
    Q_OBJECT
    TestProgramFolder m_folder;

private slots:
    // The network is written into the test folder, then reloaded, so every test below sees
    // kNetwork.
    void initTestCase() {
        m_folder.writeNetwork(kNetwork);
        simnet::reloadNetwork();
    }
    void cleanupTestCase() { simnet::reloadNetwork(); }

    void treeKeysAreUniqueInTheWholeTree() {
        ui::TreeView tree;
        tree.addNode({}, "a", "A");
        tree.addNode({}, "b", "B");
        tree.addNode("a", "a1", "A one");
        tree.addNode("a", "a2", "A two");
        QCOMPARE(tree.rootKeys(), QStringList({"a", "b"}));
        QCOMPARE(tree.childKeys("a"), QStringList({"a1", "a2"}));
        QCOMPARE(tree.parentKey("a2"), QStringLiteral("a"));
        // A key taken anywhere is refused, and nothing is added.
        QCOMPARE(errorOf([&] { tree.addNode("b", "a1", "again"); }), ui::TreeView::KeyNotUnique);
        QCOMPARE(errorOf([&] { tree.addNode({}, "b", "again"); }), ui::TreeView::KeyNotUnique);
        // "b" is still childless: the refused add left nothing behind.
        QCOMPARE(tree.childCount("b"), 0);
        // An unknown parent key is an error; it does not fall back to adding a root node.
        QCOMPARE(errorOf([&] { tree.addNode("zz", "c", "C"); }), ui::TreeView::ElementNotFound);
        // Four nodes: a, b, a1 and a2.
        QCOMPARE(tree.nodeCount(), 4);

        // Removing a node takes its children and frees their keys.
        tree.removeNode("a");
        // Only b remains: removing a also removed a1 and a2.
        QCOMPARE(tree.nodeCount(), 1);
        QVERIFY(!tree.contains("a1"));
        // The freed key a1 can be used again under another parent.
        tree.addNode("b", "a1", "moved");
        QCOMPARE(tree.childKeys("b"), QStringList{"a1"});
        // Removing a key that is already gone reports ElementNotFound.
        QCOMPARE(errorOf([&] { tree.removeNode("a"); }), ui::TreeView::ElementNotFound);
    }

    void treeExpandsAndReportsClicksByKey() {
        ui::TreeView tree;
        tree.addNode({}, "root", "Root");
        tree.addNode("root", "leaf", "Leaf");
        QSignalSpy clicks(&tree, &ui::TreeView::nodeClick);
        QVERIFY(!tree.isNodeExpanded("root"));
        tree.setNodeExpanded("root", true);
        QVERIFY(tree.isNodeExpanded("root"));
        tree.clickNode("leaf");
        tree.clickNode("nothing");
        // clickNode on an unknown key emits nothing, so the two calls give one signal.
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toString(), QStringLiteral("leaf"));
        QVERIFY(tree.isNodeSelected("leaf"));
        tree.show();
        // A real mouse click at the centre of the first top-level item reaches the view and emits
        // nodeClick with its key, root, just as clickNode does.
        const QRect r = tree.visualItemRect(tree.topLevelItem(0));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks.last().first().toString(), QStringLiteral("root"));
    }

    void theDialogBuildsTheChosenPath() {
        ui::CounterBrowseDialog dialog(QStringLiteral("Pick one"), 100);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pick one"));
        QCOMPARE(dialog.machineBox()->count(), 2); // the workstation, then SRV01
        QCOMPARE(dialog.machineBox()->itemText(0), QStringLiteral("ADMIN01"));
        dialog.machineBox()->setCurrentText(QStringLiteral("SRV01"));
        // SRV01 has three objects: Processor, Process and Memory.
        QCOMPARE(dialog.objectBox()->count(), 3);
        dialog.objectBox()->setCurrentText(QStringLiteral("Processor"));
        QCOMPARE(dialog.counterList()->count(), 1); // % DPC Time is above the level
        // Row 1 is instance 0, as the path shows; the only counter listed is the level-100 %
        // Processor Time.
        dialog.instanceList()->setCurrentRow(1);
        QCOMPARE(dialog.path(), QStringLiteral("\\\\SRV01\\Processor(0)\\% Processor Time"));
        QVERIFY(dialog.okButton()->isEnabled());

        dialog.objectBox()->setCurrentText(QStringLiteral("Process"));
        // Both svchost entries are listed. Row 1, the second one, is told apart in the path by the
        // suffix #1.
        QCOMPARE(dialog.instanceList()->count(), 2);
        dialog.instanceList()->setCurrentRow(1);
        QCOMPARE(dialog.path(), QStringLiteral("\\\\SRV01\\Process(svchost#1)\\ID Process"));

        dialog.objectBox()->setCurrentText(QStringLiteral("Memory"));
        // Memory's counter has no instance, so the list is disabled and the path has no
        // parentheses.
        QVERIFY(!dialog.instanceList()->isEnabled());
        QCOMPARE(dialog.path(), QStringLiteral("\\\\SRV01\\Memory\\Available MBytes"));
    }

    void everyCounterAtLevelZeroAndUnknownMachinesSaySo() {
        ui::CounterBrowseDialog dialog(QStringLiteral("Select a Counter"), 0);
        dialog.machineBox()->setCurrentText(QStringLiteral("SRV01"));
        dialog.objectBox()->setCurrentText(QStringLiteral("Processor"));
        // At level 0 every counter is shown, so Processor lists % DPC Time as well, unlike at
        // level 100.
        QCOMPARE(dialog.counterList()->count(), 2);
        dialog.machineBox()->setCurrentText(QStringLiteral("SRV02"));
        // SRV02 does not answer: no objects, a message, an empty path and a disabled OK button.
        QCOMPARE(dialog.objectBox()->count(), 0);
        QVERIFY(!dialog.messageLabel()->text().isEmpty());
        QCOMPARE(dialog.path(), QString());
        QVERIFY(!dialog.okButton()->isEnabled());
    }
};

QTEST_MAIN(TestTreeAndCounters)
#include "tst_treeandcounters.moc"
