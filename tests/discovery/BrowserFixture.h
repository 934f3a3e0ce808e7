/*
 * Prepares each discovery browser test: the constructor writes the browse network into a fresh
 * program folder and reloads the simulated network so that it reads that file, and it registers
 * the inventory and discovery windows on first use only. openBrowser sets the owner window's
 * domain and browse flag before it opens the browser by name, the way its Discovery command does.
 * The destructor unloads every form, runs the deferred deletions so the windows are really gone
 * before the next test, and reloads the network.
 */
#pragma once

#include "FakeInventoryHost.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"

#include "discovery/BrowserWindows.h"
#include "discovery/ChoiceWindows.h"
#include "discovery/ScannerWindows.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"

#include <QCoreApplication>
#include <QPointer>

// A fresh program folder with a small browse network, the scripted dialogs and the fake
// inventory windows; the choice dialogs, browsers and scanners registered under their names.
//
// Domain LAB (the workstation's own) browses, in this order: SRV01 (500, 5.2), UNIXBOX (500,
// 4.9), ODD (platform 800, 1.0), a name holding CR LF, HIGH (500, major 0x15 = 21, minor 0),
// a name holding NUL, WS01 (a workstation only, 500, 5.1). EMPTY has no server; FAR does not
// answer the browse.
class BrowserFixture {
public:
    BrowserFixture() {
        m_folder.writeNetwork(network());
        simnet::reloadNetwork();
        // The form registry outlives each fixture, so a static flag keeps registration to the
        // first fixture of the program.
        static bool registered = false;
        if (!registered) {
            fake::registerInventoryWindows();
            registerDiscoveryWindows();
            registered = true;
        }
    }
    ~BrowserFixture() {
        // Forms are unloaded and then actually deleted before the reload; members such as the
        // folder are destroyed only after this body has run.
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simnet::reloadNetwork();
    }

    static QByteArray network() {
        return QByteArrayLiteral(R"({
  "workstation": { "name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin" },
  "domains": [ { "name": "LAB" }, { "name": "EMPTY" }, { "name": "FAR", "reachable": false } ],
  "computers": [
    { "name": "SRV01", "domain": "LAB", "browse": { "platformId": 500, "version": "5.2",
      "comment": "File server", "types": ["SERVER", "NT", "SERVER_NT"] } },
    { "name": "UNIXBOX", "domain": "LAB", "browse": { "platformId": 500, "version": "4.9",
      "types": ["SERVER"] } },
    { "name": "ODD", "domain": "LAB", "browse": { "platformId": 800, "version": "1.0",
      "comment": "Odd one", "types": ["SERVER"] } },
    { "name": "EVIL\r\nSRV01", "domain": "LAB", "browse": { "platformId": 500, "version": "5.2",
      "types": ["SERVER", "WORKSTATION"] } },
    { "name": "HIGH", "domain": "LAB", "browse": { "platformId": 500, "version": "21.0",
      "types": ["SERVER", "NT"] } },
    { "name": "NUL\u0000NAME", "domain": "LAB", "browse": { "platformId": 500, "version": "5.0",
      "types": ["SERVER"] } },
    { "name": "TAB\tNAME", "domain": "LAB", "browse": { "platformId": 500, "version": "5.0",
      "types": ["SERVER"] } },
    { "name": "LS\u2028NAME", "domain": "LAB", "browse": { "platformId": 500, "version": "5.0",
      "types": ["SERVER"] } },
    { "name": "WS01", "domain": "LAB", "browse": { "platformId": 500, "version": "5.1",
      "types": ["WORKSTATION", "NT"] } },
    { "name": "HIDDEN", "domain": "LAB" }
  ]
})");
    }

    static void registerDiscoveryWindows() {
        using namespace discovery;
        const auto reg = [](const char* name, ui::Forms::Factory f) {
            ui::Forms::registerWindow(QString::fromLatin1(name), std::move(f));
        };
        // Choice dialogs first, then sixteen windows: a browser and an IP browser for each of the
        // eight inventory windows. The capitals in "IPbrowser" and "IPBrowser" follow each owner's
        // scanner suffix, since the owners build these names by appending that suffix to their own
        // name.
        registerChoiceDialogs();
        reg("FullInvUser_Browser", [] { return new FullInvUser_Browser; });
        reg("FullInvDisk_Browser", [] { return new FullInvDisk_Browser; });
        reg("FullInvHardware_Browser", [] { return new FullInvHardware_Browser; });
        reg("FullInvSoft_Browser", [] { return new FullInvSoft_Browser; });
        reg("FullInvSchedJob_Browser", [] { return new FullInvSchedJob_Browser; });
        reg("FullInvOS_Browser", [] { return new FullInvOS_Browser; });
        reg("FullInvSoftReg_Browser", [] { return new FullInvSoftReg_Browser; });
        reg("FullInvRSOP_Browser", [] { return new FullInvRSOP_Browser; });
        reg("FullInvUser_IPbrowser", [] { return new FullInvUser_IPbrowser; });
        reg("FullInvDisk_IPbrowser", [] { return new FullInvDisk_IPbrowser; });
        reg("FullInvHardware_IPBrowser", [] { return new FullInvHardware_IPBrowser; });
        reg("FullInvSoft_IPBrowser", [] { return new FullInvSoft_IPBrowser; });
        reg("FullInvSchedJob_IPBrowser", [] { return new FullInvSchedJob_IPBrowser; });
        reg("FullInvOS_IPBrowser", [] { return new FullInvOS_IPBrowser; });
        reg("FullInvSoftReg_IPbrowser", [] { return new FullInvSoftReg_IPbrowser; });
        reg("FullInvRSOP_IPbrowser", [] { return new FullInvRSOP_IPbrowser; });
    }

    // The inventory window of that name, loaded.
    static FakeInventoryHost* host(const QString& owner) { return fake::inventoryWindow(owner); }

    // The browser of an inventory window, opened after it as its Discovery command does.
    discovery::DomainBrowser* openBrowser(const QString& owner, const QString& domain = "LAB") {
        // FullInvBrowse must be 1 before opening, as it is what lets the fake window's network run
        // close the browser afterwards; a form that is not a DomainBrowser comes back null.
        FakeInventoryHost* h = host(owner);
        h->domain = domain;
        h->FullInvBrowse = 1;
        return dynamic_cast<discovery::DomainBrowser*>(
            ui::Forms::openByName(owner + QStringLiteral("_Browser")));
    }

    // The folder and the scripted dialogs live exactly as long as the fixture.
    TestProgramFolder& folder() { return m_folder; }
    ScriptedInteraction& dialogs() { return m_dialogs; }

private:
    TestProgramFolder m_folder;
    ScriptedInteraction m_dialogs;
};
