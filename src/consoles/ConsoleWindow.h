#pragma once

#include "consoles/ConsoleConfig.h"
#include "ui/Form.h"

#include <QDate>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QAction;
class QPushButton;

namespace lists {
class clsListviewExtended;
}

namespace ui {
class ListView;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace wmi {
class Object;
class Services;
} // namespace wmi

namespace consoles {

class ConnectionPanel;
class ServerListingLog;
class StatusPanels;

// Base of the WMI consoles: header and bottom panels, the connection panel, the report list,
// the progress label and bar, the status bar with its setters (and the activity list when the
// config asks for it), the Close button, the layout routine and the popup menu. A console is a
// subclass that gives its config and its listing.
class ConsoleWindow : public ui::Form {
    Q_OBJECT
public:
    // The design size: what an MDI child window opens with.
    QSize sizeHint() const override;
    explicit ConsoleWindow(ConsoleConfig config, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    const ConsoleConfig& config() const { return m_config; }
    ConnectionPanel* panel() const { return m_panel; }
    StatusPanels* status() const { return m_status; }
    ui::ListView* list() const { return m_list; }
    ui::ListView* activityList() const { return m_activity; }
    ui::StatusBar* statusBar() const { return m_bar; }
    ui::ThemedPanel* headerPanel() const { return m_header; }
    ui::ThemedPanel* bottomPanel() const { return m_bottom; }
    QPushButton* closeButton() const { return m_close; }
    lists::clsListviewExtended* extension() const { return m_extension; }
    QMenu* popupMenu() const { return m_menu; } // null until the first right button press

    bool isConnected() const;
    // Program folder followed by "\regular.css".
    const QString& strCSS() const { return m_strCSS; }
    bool isListing() const { return m_listing; }

    // ShowStatus1 to ShowStatus4.
    void ShowStatus1(const QString& text);
    void ShowStatus2(const QString& text);
    void ShowStatus3(const QString& text);
    void ShowStatus4(const QString& text);

    // The window's log-to-HTML export (the "View in internet browser" item).
    QString ExportLogToHtml();
    // The consoles' public helpers of the same names (ConsoleHelpers.h).
    bool EcritLigne(const QString& PFichier, const QString& PLigne);
    void ListView_AutoSize(ui::ListView* iListView);
    // The window's help page (config.helpTopic).
    void ShowHelpTopic();
    void LayoutListView();

    // Small icons of the consoles' lists (imlSmallIcons): 1 the row picture, 2 a greyed one.
    static QIcon smallIcon(int index);

    // Creates the menu if needed, runs beforePopup() and shows it at the global position
    // (a right button press on the list).
    void showPopupMenu(const QPoint& globalPos);

    // One listed row: the list's cells (the first is the item text), the log's fields and
    // the row's picture.
    struct ListingRow {
        QStringList cells;
        QStringList logFields;
        QIcon icon;
    };

protected:
    // The listing procedure the connection hands its services object to.
    virtual void listing(const wmi::Services& services) = 0;
    // The popup menu's items, built at the first right button press; none by default.
    virtual void buildMenu(QMenu* menu);
    // Runs before every popup (EnableServiceMenu and the like).
    virtual void beforePopup() {}
    // After a failed connection, once panels 2 to 4 are emptied.
    virtual void connectFailed() {}
    // Places the window's own controls; runs after the common layout.
    virtual void layoutExtra() {}

    // Form_Load of the consoles: panel looks, list extension, column fit, layout, strCSS,
    // connection panel load state. Subclasses call it first.
    void load() override;
    // Form_Unload: disconnected, list and panels 1 to 4 emptied, popup menu dropped.
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    // Adds a menu item named and captioned as the window's menu table says.
    QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                         std::function<void()> handler);
    void addMenuSeparator(QMenu* menu, const QString& name);
    // F1 opens the window's help page.
    void addHelpShortcut();
    // The gate of the menu actions: false while a listing runs, and when disconnected (then
    // panel 1 says "Disconnected").
    bool readyForAction();

    // What differs between the listings of one class (listInstances).
    struct ListingSteps {
        QString className;   // listed with InstancesOf
        QString enumerating; // panel 2 while it runs
        QString done;        // panel 3 after a listing that was not cut short
        // true: Count() first; a class that cannot be read or has no instance says
        // " Empty or Missing Class" in panel 3, with no error text. false: counted by walking;
        // a failed query is reported in panel 2 like a walk cut short.
        bool countFirst = true;
        // true: the end writes panel 3 before it empties panel 2; false: the other way round.
        bool doneBeforeClear = false;
    };
    using RowReader = std::function<ListingRow(const wmi::Object&)>;
    // The listing of one class without event pump: guard, opening steps (beginListing), the
    // rows with the bar, one log line each (no trailing blank), "End enumerating...", panels
    // 2 and 3 as `steps` says, columns fitted.
    void listInstances(const wmi::Services& services, const ListingSteps& steps,
                       const RowReader& readRow);

    // The domain and the computer a listing names in its log.
    struct ListingTarget {
        QString domain;
        QString server;
    };
    // The opening steps of the listings: "Start enumerating...", the disconnected check
    // (panel 1, nullopt), the log opened on the connected server for `day`, the list emptied,
    // `enumerating` in panel 2.
    std::optional<ListingTarget> beginListing(ServerListingLog& log, const QString& enumerating,
                                              const QDate& day);

    // A listing that pumps events holds this guard: a second listing is refused while it
    // runs, Connect and Disconnect are ignored, and pump() tells when the window was closed.
    class ListingGuard {
    public:
        explicit ListingGuard(ConsoleWindow* window);
        ~ListingGuard();
        ListingGuard(const ListingGuard&) = delete;
        ListingGuard& operator=(const ListingGuard&) = delete;
        bool acquired() const { return m_acquired; }
        // Lets the event pump run once; false when the window was unloaded meanwhile (the
        // listing must then end without touching the window).
        bool pump();

    private:
        QPointer<ConsoleWindow> m_window;
        bool m_acquired = false;
    };

private:
    void buildControls();
    // The smallest size at which no two controls lie on top of each other.
    QSize smallestSize() const;
    // Places the progress label for its text; returns where it went.
    QRect placeProgressLabel(int progressTopTwips);

    ConsoleConfig m_config;
    ui::ThemedPanel* m_header = nullptr;
    QLabel* m_title = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    ui::StatusBar* m_bar = nullptr;
    StatusPanels* m_status = nullptr;
    ConnectionPanel* m_panel = nullptr;
    ui::ListView* m_list = nullptr;
    ui::ListView* m_activity = nullptr;
    QPushButton* m_close = nullptr;
    lists::clsListviewExtended* m_extension = nullptr;
    QPointer<QMenu> m_menu;
    QString m_strCSS;
    bool m_listing = false;
};

} // namespace consoles
