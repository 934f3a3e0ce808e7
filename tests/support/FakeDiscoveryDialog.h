#pragma once

#include "inventory/DiscoveryLink.h"
#include "ui/Form.h"
#include "ui/Forms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A discovery dialog of an inventory window, for tests: the rows, ticks and boxes the test
// sets, the window flags a real dialog sets at its load and unload, the choice dialog's
// ChooseBrowse and ChooseScan, and the browser's and scanner's "Inventory" items. The window
// runtime names a window by its class, so each window name is a small subclass below.
class FakeDiscoveryDialog : public ui::Form, public inventory::DiscoveryDialog {
    Q_OBJECT
public:
    enum class Role { Choice, Browser, Scanner };
    FakeDiscoveryDialog(QString hostName, Role role);

    struct Row {
        QString text;
        bool checked = true;
    };
    QList<Row> rows;
    int checkReadFile = 0;
    QHash<QString, QString> hostNames; // AddressToName: address -> host name ("srv01.lab")
    QStringList lookedUp;              // the addresses AddressToName was asked for
    QString elapsed = QStringLiteral("1");
    QString instance = QStringLiteral("SQL Instance");
    QString login = QStringLiteral("SQL Login");
    QString password;
    int deleteEntries = 0;
    QString status1;
    bool minimized = false;
    QStringList labelHistory; // every LabelInfo text, in order

    inventory::InventoryHost* host() const { return inventory::findInventoryHost(m_hostName); }
    Role role() const { return m_role; }

    // The choice dialog's "Select" with "Network browser" / "IP scanner /  AD Scanner".
    void chooseBrowse();
    void chooseScan();
    // The browser's "Inventory" / the scanner's "Inventory selected".
    void inventorySelected();

    int rowCount() const override { return int(rows.size()); }
    bool rowChecked(int row) const override { return rows.value(row - 1).checked; }
    QString rowText(int row) const override { return rows.value(row - 1).text; }
    int CheckReadFile() const override { return checkReadFile; }
    QString comboElapsedText() const override { return elapsed; }
    QString sqlInstance() const override { return instance; }
    QString sqlUser() const override { return login; }
    QString sqlPassword() const override { return password; }
    int DeleteEntries() const override { return deleteEntries; }
    void setLabelInfo(const QString& text) override {
        m_labelInfo = text;
        labelHistory << text;
    }
    QString labelInfo() const override { return m_labelInfo; }
    QString AddressToName(const QString& address) override;
    void ShowStatus1(const QString& text) override { status1 = text; }
    void minimizeDialog() override { minimized = true; }

protected:
    void load() override;
    void unload() override;

private:
    QString m_hostName;
    Role m_role;
    QString m_labelInfo;
};

// Registers a fake dialog under its own window name.
template <class T> void registerFakeDialog() {
    ui::Forms::registerWindow(ui::Forms::nameOf<T>(), [] { return new T(); });
}

namespace fakes {

// One class per dialog name: the window runtime names a window by its class.
class FullInvSoft_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoft_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvSoft"), Role::Choice) {}
};
class FullInvSoft_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoft_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvSoft"), Role::Browser) {}
};
class FullInvSoft_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoft_IPBrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvSoft"), Role::Scanner) {}
};
class FullInvSoftReg_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoftReg_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvSoftReg"), Role::Choice) {}
};
class FullInvSoftReg_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoftReg_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvSoftReg"), Role::Browser) {}
};
class FullInvSoftReg_IPbrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoftReg_IPbrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvSoftReg"), Role::Scanner) {}
};
class FullInvOS_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvOS_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvOS"), Role::Choice) {}
};
class FullInvOS_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvOS_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvOS"), Role::Browser) {}
};
class FullInvOS_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvOS_IPBrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvOS"), Role::Scanner) {}
};
class FullInvHardware_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvHardware_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvHardware"), Role::Choice) {}
};
class FullInvHardware_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvHardware_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvHardware"), Role::Browser) {}
};
class FullInvHardware_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvHardware_IPBrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvHardware"), Role::Scanner) {}
};
class FullInvDisk_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvDisk_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvDisk"), Role::Choice) {}
};
class FullInvDisk_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvDisk_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvDisk"), Role::Browser) {}
};
class FullInvDisk_IPbrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvDisk_IPbrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvDisk"), Role::Scanner) {}
};
class FullInvUser_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvUser_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvUser"), Role::Choice) {}
};
class FullInvUser_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvUser_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvUser"), Role::Browser) {}
};
class FullInvUser_IPbrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvUser_IPbrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvUser"), Role::Scanner) {}
};
class FullInvSchedJob_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSchedJob_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvSchedJob"), Role::Choice) {}
};
class FullInvSchedJob_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSchedJob_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvSchedJob"), Role::Browser) {}
};
class FullInvSchedJob_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSchedJob_IPBrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvSchedJob"), Role::Scanner) {}
};
class FullInvRSOP_Choice final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvRSOP_Choice() : FakeDiscoveryDialog(QStringLiteral("FullInvRSOP"), Role::Choice) {}
};
class FullInvRSOP_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvRSOP_Browser() : FakeDiscoveryDialog(QStringLiteral("FullInvRSOP"), Role::Browser) {}
};
class FullInvRSOP_IPbrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvRSOP_IPbrowser() : FakeDiscoveryDialog(QStringLiteral("FullInvRSOP"), Role::Scanner) {}
};

} // namespace fakes
