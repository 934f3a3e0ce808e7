#pragma once

#include "FakeInventoryHost.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"

#include "discovery/IPScanner.h"
#include "discovery/ScannerEcho.h"
#include "discovery/ScannerWindows.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// The machine's resolver knows nothing here: names come from the test network alone.
class NoSystemNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// The main window as the scanners see it: a form holding the side menu xpSideMenu1.
class FakeMainWindow final : public ui::Form {
    Q_OBJECT
public:
    FakeMainWindow() {
        xpSideMenu1 = new ui::SideMenu(this);
        xpSideMenu1->setObjectName(QStringLiteral("xpSideMenu1"));
    }
    ui::SideMenu* xpSideMenu1 = nullptr;
};

// Echo answers by address, for tests that need outcomes loopback cannot give; an address
// without an entry times out. `onEcho` runs inside each echo, while the sweep is under way.
class ScriptedEcho {
public:
    ScriptedEcho()
        : m_scope([this](const QString& address, const QByteArray& data, int timeoutMs) {
              sent << address;
              lastData = data;
              lastTimeout = timeoutMs;
              if (onEcho) onEcho(address);
              icmp::EchoResult r;
              const auto it = replies.constFind(address);
              if (it == replies.cend()) {
                  r.reply.status = icmp::IP_REQ_TIMED_OUT;
                  return r;
              }
              r.replies = 1;
              r.reply.status = it->first;
              r.reply.roundTripTime = it->second;
              return r;
          }) {}

    void answer(const QString& address, quint32 status = 0, quint32 ms = 1) {
        replies.insert(address, {status, ms});
    }

    QHash<QString, std::pair<quint32, quint32>> replies;
    std::function<void(const QString&)> onEcho;
    QStringList sent;
    QByteArray lastData;
    int lastTimeout = 0;

private:
    discovery::ScannerEcho::Scoped m_scope;
};

// A fresh program folder with the discovery network, the scripted dialogs, a main window and
// the fake inventory windows.
class ScannerFixture {
public:
    ScannerFixture() : m_lookup(m_noNames) {
        m_folder.writeNetwork(network());
        simnet::reloadNetwork();
        static bool registered = false;
        if (!registered) {
            fake::registerInventoryWindows();
            registered = true;
        }
        m_main = new FakeMainWindow;
        ui::Forms::setMainForm(m_main, nullptr);
    }
    ~ScannerFixture() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::setMainForm(nullptr, nullptr);
        delete m_main;
        simnet::reloadNetwork();
    }

    static QByteArray network() {
        QFile f(testDataDir() + QStringLiteral("/discovery/network.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The scanner window of that name, loaded after its inventory window, as the discovery
    // command opens it. Its timer ticks only when a test calls Timer1_Timer().
    discovery::IPScanner* open(const QString& window) {
        const discovery::ScannerWindowRow* row = discovery::findScannerWindow(window);
        if (!row) return nullptr;
        m_host = fake::inventoryWindow(row->owner);
        if (m_host) m_host->FullInvBScan = 1;
        static const QHash<QString, std::function<ui::Form*()>> makers = {
            {"FullInvDisk_IPbrowser", [] { return new discovery::FullInvDisk_IPbrowser; }},
            {"FullInvSoftReg_IPbrowser", [] { return new discovery::FullInvSoftReg_IPbrowser; }},
            {"FullInvRSOP_IPbrowser", [] { return new discovery::FullInvRSOP_IPbrowser; }},
            {"FullInvUser_IPbrowser", [] { return new discovery::FullInvUser_IPbrowser; }},
            {"FullInvSoft_IPBrowser", [] { return new discovery::FullInvSoft_IPBrowser; }},
            {"FullInvSchedJob_IPBrowser", [] { return new discovery::FullInvSchedJob_IPBrowser; }},
            {"FullInvOS_IPBrowser", [] { return new discovery::FullInvOS_IPBrowser; }},
            {"FullInvHardware_IPBrowser", [] { return new discovery::FullInvHardware_IPBrowser; }},
        };
        ui::Forms::registerWindow(window, makers.value(window));
        auto* scanner = dynamic_cast<discovery::IPScanner*>(ui::Forms::openByName(window));
        if (scanner) scanner->Timer1->setInterval(24 * 3600 * 1000);
        return scanner;
    }

    FakeInventoryHost* host() const { return m_host; }
    FakeMainWindow* mainWindow() const { return m_main; }
    TestProgramFolder& folder() { return m_folder; }
    ScriptedInteraction& dialogs() { return m_dialogs; }

    // Candidates as a generation or a listing leaves them, ticked as given.
    static void candidates(discovery::IPScanner* scanner, const QStringList& addresses,
                           bool ticked = true) {
        for (const QString& a : addresses) {
            const int row = scanner->lstPing->addItem(a);
            scanner->lstPing->setChecked(row, ticked);
        }
    }

    static QString panel(discovery::IPScanner* scanner, int n) {
        return scanner->BarStatus->panelText(n);
    }

    static QStringList column(ui::ListView* list, int column) {
        QStringList texts;
        for (int row = 1; row <= list->count(); ++row)
            texts << list->cellText(row, column);
        return texts;
    }

private:
    TestProgramFolder m_folder;
    ScriptedInteraction m_dialogs;
    NoSystemNames m_noNames;
    resolver::ScopedSystemLookup m_lookup;
    FakeMainWindow* m_main = nullptr;
    QPointer<FakeInventoryHost> m_host;
};
