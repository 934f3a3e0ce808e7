#pragma once

#include "inventory/DiscoveryLink.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Forms.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A discovery dialog of an inventory window, for tests: the rows, ticks and boxes the test
// sets, the window flags a real dialog sets at its load and unload, and the browser's and
// scanner's "Inventory" items. The window runtime names a window by its class, so each window
// name is a small subclass below.
class FakeDiscoveryDialog : public ui::Form, public inventory::DiscoveryDialog {
    Q_OBJECT
public:
    enum class Role { Browser, Scanner };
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
    // Run while AddressToName waits on its name server (a test turns the loop there).
    std::function<void()> duringLookup;
    // Run each time a SQL step reads the login, before it opens a database.
    std::function<void()> onLoginRead;

    inventory::InventoryHost* host() const { return inventory::findInventoryHost(m_hostName); }
    Role role() const { return m_role; }

    // The browser's "Inventory" / the scanner's "Inventory selected".
    void inventorySelected();

    int rowCount() const override { return int(rows.size()); }
    bool rowChecked(int row) const override { return rows.value(row - 1).checked; }
    QString rowText(int row) const override { return rows.value(row - 1).text; }
    int CheckReadFile() const override { return checkReadFile; }
    QString comboElapsedText() const override { return elapsed; }
    QString sqlInstance() const override {
        if (onLoginRead) onLoginRead();
        return instance;
    }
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
    void adoptBy(inventory::InventoryHost& window) override;

protected:
    void load() override;
    void unload() override;

private:
    QString m_hostName;
    Role m_role;
    QString m_labelInfo;
};

// A discovery-mode dialog of an inventory window, for tests: "Select" with either option
// records the choice in the window's flags as the real one does.
class FakeChoiceDialog : public QDialog {
    Q_OBJECT
public:
    FakeChoiceDialog(QString hostName, QWidget* parent)
        : QDialog(parent), m_hostName(std::move(hostName)) {}

    // "Select" with "Network browser" / "IP scanner /  AD Scanner".
    void chooseBrowse();
    void chooseScan();

private:
    QString m_hostName;
};

// Registers a fake dialog under its own window name.
template <class T> void registerFakeDialog() {
    if constexpr (std::is_base_of_v<QDialog, T>)
        ui::Dialogs::registerDialog(ui::Forms::nameOf<T>(),
                                    [](QWidget* parent) { return new T(parent); });
    else
        ui::Forms::registerWindow(ui::Forms::nameOf<T>(), [] { return new T(); });
}

namespace fakes {

// One class per dialog name: the window runtime names a window by its class.
class FullInvSoft_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvSoft_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvSoft"), parent) {}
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
class FullInvSoftReg_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvSoftReg_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvSoftReg"), parent) {}
};
class FullInvSoftReg_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoftReg_Browser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvSoftReg"), Role::Browser) {}
};
class FullInvSoftReg_IPbrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSoftReg_IPbrowser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvSoftReg"), Role::Scanner) {}
};
class FullInvOS_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvOS_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvOS"), parent) {}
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
class FullInvHardware_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvHardware_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvHardware"), parent) {}
};
class FullInvHardware_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvHardware_Browser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvHardware"), Role::Browser) {}
};
class FullInvHardware_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvHardware_IPBrowser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvHardware"), Role::Scanner) {}
};
class FullInvDisk_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvDisk_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvDisk"), parent) {}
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
class FullInvUser_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvUser_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvUser"), parent) {}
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
class FullInvSchedJob_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvSchedJob_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvSchedJob"), parent) {}
};
class FullInvSchedJob_Browser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSchedJob_Browser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvSchedJob"), Role::Browser) {}
};
class FullInvSchedJob_IPBrowser final : public FakeDiscoveryDialog {
    Q_OBJECT
public:
    FullInvSchedJob_IPBrowser()
        : FakeDiscoveryDialog(QStringLiteral("FullInvSchedJob"), Role::Scanner) {}
};
class FullInvRSOP_Choice final : public FakeChoiceDialog {
    Q_OBJECT
public:
    explicit FullInvRSOP_Choice(QWidget* parent)
        : FakeChoiceDialog(QStringLiteral("FullInvRSOP"), parent) {}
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
