#pragma once

#include "ui/Form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ComboBox;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace wmi {
class Services;
}

namespace consoles {
class ConnectionPanel;
class StatusPanels;
} // namespace consoles

namespace alerts {

class ActionChooser;

// What one object picker lists and where it hands the choice.
struct PickerRow {
    QString window;  // "WMISelectService"
    QString caption; // "Select Service to control"
    int widthTwips;  // client area
    int heightTwips;
    QString title;       // "Select service to control"
    QString targetFrame; // "Select service"
    QString objectBox;   // "ComboService"
    QString objectLabel; // "Sevice:"
    // The service picker asks for four properties and yields once per service, then fills the
    // box; the others ask for whole instances and add each entry as it is read.
    bool serviceQuery;
    QString wmiClass;            // "Win32_Process"
    QString property;            // "Name", "Caption"
    bool cutExe;                 // process names lose their ".exe"
    QString enumerating;         // panel 2 while listing
    QString listingDone;         // panel 3 after it
    QString noInstance;          // the progress label when nothing is found; "" leaves it
    ActionChooser* (*chooser)(); // opens the action chooser
    QString missing;             // "Service missing !"
    // The service picker drops the connection on a domain or server focus, empties panels
    // around connecting and reports a failed server browse in two boxes.
    bool serviceStyle;
    int browseIcon;     // icon of the browse failure boxes
    bool closesConsole; // load closes the graphical-reports chooser
    bool focusObjectAtOpen;
    QStringList tabOrder; // by control name
};

const QList<PickerRow>& pickerRows();
const PickerRow* findPickerRow(const QString& window);

// A process name as the process picker lists it: from the fourth character on, the first
// ".exe" in any case and everything after it are cut ("notepad.exe" -> "notepad", "ab.exe"
// stays, "a.exe.exe" -> "a.exe").
QString processListName(const QString& name);

// An object picker: a domain, a server of it and one of its services, processes, printers or
// shares, read through WMI whenever the object box gets the focus; "Create alert" hands the
// three texts to the action chooser of the kind. One class for the four pickers.
class ObjectPicker : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ObjectPicker)
public:
    explicit ObjectPicker(const PickerRow& row);
    ~ObjectPicker() override;

    const PickerRow& row() const { return m_row; }
    consoles::ConnectionPanel* panel() const { return m_panel; }
    consoles::StatusPanels* status() const { return m_status; }
    bool isListing() const { return m_listing; }

    QLabel* ProgressLabel1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    ui::ComboBox* ComboDomaine = nullptr;
    ui::ComboBox* ComboServer = nullptr;
    ui::ComboBox* objectBox = nullptr; // ComboService, ComboProcess, ComboPrinter, ComboShare
    QPushButton* Command1 = nullptr;   // "Create alert"
    QPushButton* CmdOK = nullptr;      // "Close"
    ui::StatusBar* BarStatus = nullptr;

    // The handlers, as the controls run them.
    void ObjectBox_GotFocus(); // drop the connection, connect and list anew
    void Command1_Click();
    void CmdOK_Click();
    // ListService, ListProcess, ListPrinter: fills the object box; throws what WMI throws.
    void ListObjects(const wmi::Services& services);
    // First failure wins: its box gets the focus, then the message. True when all are filled.
    bool CheckAlertTarget();

protected:
    void load() override;
    void unload() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void focusAtOpen();
    void listServices(const wmi::Services& services);
    void listInstances(const wmi::Services& services);

    const PickerRow& m_row;
    consoles::ConnectionPanel* m_panel = nullptr;
    consoles::StatusPanels* m_status = nullptr;
    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_target = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_objectLabel = nullptr;
    bool m_listing = false;
    bool m_closeRequested = false;
    bool m_shown = false;
};

} // namespace alerts
