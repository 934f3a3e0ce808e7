#pragma once

#include "inventory/DiscoveryLink.h"
#include "ui/Form.h"
#include "ui/Forms.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// An inventory window as its discovery dialogs see it: the flags, the texts of its domain,
// user and password boxes, and a record of what the dialogs asked. Connect_Computers names
// the computer the way the real window does (the scanner's AddressToName after a ping sweep,
// StrServer after a directory listing) and answers from `sqlAnswers`; a name without an
// answer leaves the dialog's word and tick alone, as a computers database that does not open
// does. CmdInventory_Network and CmdInventory_Scanner collect the target lines from the
// browser's or the scanner's ticked rows and, like the end of a run, close that dialog.
class FakeInventoryHost : public ui::Form, public inventory::InventoryHost {
    Q_OBJECT
public:
    FakeInventoryHost(QString folder, QString scannerSuffix)
        : m_folder(std::move(folder)), m_scannerSuffix(std::move(scannerSuffix)) {}

    struct Answer {
        QString word;
        bool due = false;
    };

    QString domain;
    QString user;
    QString password;
    QHash<QString, Answer> sqlAnswers;
    bool closesScannerAfterRun = true;
    bool running = false; // isRunning(): a run is under way
    // Runs inside CmdInventory_Scanner, before the run's end (tests look at the scanner then).
    std::function<void()> duringRun;

    QStringList calls;   // what the dialogs asked, in order
    QStringList targets; // the lines CmdInventory_Scanner wrote
    int maximized = 0;

    QString domainText() const override { return domain; }
    QString userText() const override { return user; }
    QString passwordText() const override { return password; }
    QString kindFolder() const override { return m_folder; }
    QString choiceDialogName() const override { return formName() + QStringLiteral("_Choice"); }
    QString browserDialogName() const override { return formName() + QStringLiteral("_Browser"); }
    QString scannerDialogName() const override {
        return formName() + QLatin1Char('_') + m_scannerSuffix;
    }
    void maximizeWindow() override {
        ++maximized;
        calls << QStringLiteral("maximize");
    }
    bool isRunning() const override { return running; }

    void Connect_Computers() override {
        // The dialog the origin flags designate, as the real window picks it.
        inventory::DiscoveryDialog* dialog =
            blFromBrowser ? inventory::findDiscoveryDialog(browserDialogName()) : scanner();
        if (!dialog) return;
        if (blFromIP) {
            dialog->AddressToName(dialog->StrServer);
            // The lookup turns the console: a scanner closed meanwhile ends the decision.
            if (scanner() != dialog) return;
        } else if (blFromAD) {
            StrComputers_Computer = dialog->StrServer;
        }
        calls << QStringLiteral("Connect_Computers ") + StrComputers_Computer;
        const auto answer = sqlAnswers.constFind(StrComputers_Computer);
        if (answer == sqlAnswers.cend()) return;
        dialog->StrCurrentSQLEntryBrowserInf = answer->word;
        dialog->CurrentSQLEntryBrowser = answer->due;
    }

    // The browser's ticked rows are the target lines; the end of the run closes the browser.
    void CmdInventory_Network() override {
        calls << QStringLiteral("CmdInventory_Network");
        if (inventory::DiscoveryDialog* dialog =
                inventory::findDiscoveryDialog(browserDialogName())) {
            for (int row = 1; row <= dialog->rowCount(); ++row) {
                if (dialog->rowChecked(row)) targets << dialog->rowText(row);
            }
        }
        if (duringRun) duringRun();
        if (FullInvBrowse == 1) {
            if (ui::Form* f = ui::Forms::findByName(browserDialogName())) f->closeForm();
        }
    }

    void CmdInventory_Scanner() override {
        calls << QStringLiteral("CmdInventory_Scanner");
        inventory::DiscoveryDialog* dialog = scanner();
        if (dialog && dialog->CheckReadFile() != 1) {
            for (int row = 1; row <= dialog->rowCount(); ++row) {
                if (!dialog->rowChecked(row)) continue;
                if (blFromIP)
                    dialog->AddressToName(dialog->rowText(row));
                else
                    StrComputers_Computer = dialog->rowText(row);
                targets << StrComputers_Computer;
            }
        }
        if (duringRun) duringRun();
        if (closesScannerAfterRun) {
            if (ui::Form* f = ui::Forms::findByName(scannerDialogName())) f->closeForm();
        }
        blFromAD = false;
    }

    void ReadSelectedServer() override { calls << QStringLiteral("ReadSelectedServer"); }

    inventory::DiscoveryDialog* scanner() const {
        return inventory::findDiscoveryDialog(scannerDialogName());
    }

private:
    QString m_folder;
    QString m_scannerSuffix;
};

// The eight inventory windows by their names.
namespace fake {

class FullInvDisk final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvDisk() : FakeInventoryHost(QStringLiteral("DiskInfo"), QStringLiteral("IPbrowser")) {}
};

class FullInvSoftReg final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvSoftReg()
        : FakeInventoryHost(QStringLiteral("SoftwareReg"), QStringLiteral("IPbrowser")) {}
};

class FullInvRSOP final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvRSOP() : FakeInventoryHost(QStringLiteral("RsopRights"), QStringLiteral("IPbrowser")) {}
};

class FullInvSoft final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvSoft() : FakeInventoryHost(QStringLiteral("Software"), QStringLiteral("IPBrowser")) {}
};

class FullInvUser final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvUser()
        : FakeInventoryHost(QStringLiteral("LocalAccount"), QStringLiteral("IPbrowser")) {}
};

class FullInvSchedJob final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvSchedJob()
        : FakeInventoryHost(QStringLiteral("SchedJob"), QStringLiteral("IPBrowser")) {}
};

class FullInvOS final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvOS()
        : FakeInventoryHost(QStringLiteral("OperatingSystem"), QStringLiteral("IPBrowser")) {}
};

class FullInvHardware final : public FakeInventoryHost {
    Q_OBJECT
public:
    FullInvHardware()
        : FakeInventoryHost(QStringLiteral("Hardware"), QStringLiteral("IPBrowser")) {}
};

// Registers the eight under their window names (once per program).
inline void registerInventoryWindows() {
    ui::Forms::registerWindow(QStringLiteral("FullInvDisk"), [] { return new FullInvDisk; });
    ui::Forms::registerWindow(QStringLiteral("FullInvSoftReg"), [] { return new FullInvSoftReg; });
    ui::Forms::registerWindow(QStringLiteral("FullInvRSOP"), [] { return new FullInvRSOP; });
    ui::Forms::registerWindow(QStringLiteral("FullInvSoft"), [] { return new FullInvSoft; });
    ui::Forms::registerWindow(QStringLiteral("FullInvUser"), [] { return new FullInvUser; });
    ui::Forms::registerWindow(QStringLiteral("FullInvSchedJob"),
                              [] { return new FullInvSchedJob; });
    ui::Forms::registerWindow(QStringLiteral("FullInvOS"), [] { return new FullInvOS; });
    ui::Forms::registerWindow(QStringLiteral("FullInvHardware"),
                              [] { return new FullInvHardware; });
}

// The loaded inventory window of that name, loading it when needed.
inline FakeInventoryHost* inventoryWindow(const QString& name) {
    return dynamic_cast<FakeInventoryHost*>(ui::Forms::getByName(name));
}

} // namespace fake
