#pragma once

#include "inventory/DiscoveryLink.h"
#include "ui/Form.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

namespace ui {
class ComboBox;
class ListView;
class StatusBar;
} // namespace ui

namespace discovery {

// Where the SQL login group of a discovery window stands and what it says; rects in twips.
struct SqlLoginLayout {
    struct Label {
        QString name;    // "Label2"
        QString caption; // "" for the caption-less ones
        QRect rect;
    };
    QRect checkSqlUpdate;
    QRect authenticate;
    QRect sqlInstance;
    QList<Label> credentialLabels; // shown and hidden with the fields, besides Label7
    QRect txtUsername;
    QString loginText; // txtUsername's stored text
    QRect label7;
    QRect txtPassword;
    bool starredPassword = false; // "*" spelled out for the password's echo
};

// What the domain browser and the IP scanner share as the inventory window's discovery
// dialog: the SQL options ("Update SQL Server", the SQL login, "Days Elapsed", "Delete When
// Updated") and their handlers, LabelInfo, the status bar, and the list whose ticked rows
// are handed over. Each window places the controls itself, in its own creation order.
class DiscoveryWindow : public ui::Form, public inventory::DiscoveryDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscoveryWindow)
public:
    // The owning inventory window while it is loaded (never loads it).
    inventory::InventoryHost* owner() const;
    // The owning inventory window, loaded and shown first when it is not (it then takes this
    // dialog back); null when it cannot be loaded or this window closed meanwhile.
    inventory::InventoryHost* loadedOwner();

    // Controls, named as the windows name them.
    QCheckBox* CheckSQLUpdate = nullptr;
    QCheckBox* Authenticate = nullptr;
    QLineEdit* SQLInstance = nullptr;
    QList<QLabel*> credentialLabels;
    QLineEdit* txtUsername = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtPassword = nullptr;
    ui::ComboBox* ComboElapsed = nullptr;
    // DeleteEntries(): the DiscoveryDialog member of that name gives the box's value, so the
    // box itself carries a suffix (its objectName has none).
    QCheckBox* DeleteEntriesBox = nullptr;
    QLabel* LabelInfo = nullptr;
    ui::StatusBar* BarStatus = nullptr;

    void ListView_AutoSize(ui::ListView* list);

    // Chosen again with "Select": a dialog the user minimised comes back restored, for the
    // inventory window's showing of it to put it on top and activate it.
    void restoreMinimised();

    // Handlers, as the controls run them.
    void CheckSQLUpdate_Click();
    void Authenticate_Click();

    void ShowStatus1(const QString& text) override;
    void ShowStatus2(const QString& text);
    void ShowStatus3(const QString& text);
    void ShowStatus4(const QString& text);

    // DiscoveryDialog
    int rowCount() const override;
    bool rowChecked(int row) const override;
    QString rowText(int row) const override;
    QString comboElapsedText() const override;
    QString sqlInstance() const override;
    QString sqlUser() const override;
    QString sqlPassword() const override;
    int DeleteEntries() const override;
    void setLabelInfo(const QString& text) override;
    QString labelInfo() const override;
    void minimizeDialog() override;
    void adoptBy(inventory::InventoryHost& window) override;

protected:
    // Title, design size, and the white Verdana face both windows share.
    DiscoveryWindow(const QString& caption, const QString& ownerWindow, int widthTwips,
                    int heightTwips, QWidget* parent);
    ~DiscoveryWindow() override;

    // The controls, each built where the window's design puts it. buildElapsed gives its
    // caption (Label8).
    void buildSqlLogin(QWidget* parent, const SqlLoginLayout& layout);
    QLabel* buildElapsed(QWidget* parent, const QString& caption, const QRect& label,
                         const QRect& combo, const QStringList& days);
    void buildDeleteEntries(QWidget* parent, const QRect& rect);
    void buildStatusBar();
    void buildLabelInfo(QWidget* parent, const QRect& rect);
    // Header, bottom panel with the status bar above it, and the side menu at the right, fitted
    // to the window's size.
    void placeFrame(QWidget* header, QWidget* bottom, QWidget* sideMenu, int sideMenuWidthTwips);
    static constexpr int kHeaderHeight = 1215;
    static constexpr int kBottomHeight = 885;
    static constexpr int kStatusHeight = 375;

    // The list the rows of the DiscoveryDialog side come from.
    void setHandedOverList(ui::ListView* list) { m_handedOver = list; }

    // The working record's SQL word and tick (CurrentSQLEntryBrowser and
    // StrCurrentSQLEntryBrowserInf) for the computer the owner records: `computer`, when given,
    // becomes its StrComputers_Computer first. False when the window closed meanwhile.
    bool sqlDecision(const std::optional<QString>& computer);

    bool event(QEvent* event) override;

    // The owning window's dialog flag and origin flags as this dialog sets them.
    virtual void markAsSource(inventory::InventoryHost& window) = 0;

    // Load: "Update SQL Server" starts unticked and the login fields hidden.
    void resetSqlOptions();
    void setCredentialFieldsVisible(bool visible);

private:
    void watchFrame();

    QString m_ownerWindow;
    QPointer<QMdiSubWindow> m_frame; // the workspace's frame whose minimising is watched
    ui::ListView* m_handedOver = nullptr;
};

} // namespace discovery
