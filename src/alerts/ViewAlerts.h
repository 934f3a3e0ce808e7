#pragma once

#include "alerts/AlertCursor.h"
#include "alerts/AlertRecord.h"
#include "ui/Form.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class LocalDatabase;
}

namespace ui {
class ComboBox;
class SideMenu;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace consoles {
class StatusPanels;
}

namespace alerts {

// The schedule boxes of the details dialog.
enum class ScheduleBox { Month, Day, Hour, Minute };
// A stored schedule string in words ("0,12" -> "Every 12 hours"); a text the box knows no
// words for is shown as stored. Compared exactly, with case.
QString scheduleWords(ScheduleBox box, const QString& stored);

// "View / Delete alerts": the alert rules of table Alert one at a time, narrowed to one
// monitored kind or one server, stepped through, shown in detail with the schedule in words,
// and deleted after a confirmation.
class ViewAlerts final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewAlerts)
public:
    ViewAlerts();
    ~ViewAlerts() override;

    // The boxes of the current rule, in their frames; all locked against typing.
    QLineEdit* Text1 = nullptr;       // domain
    QLineEdit* Text2 = nullptr;       // server
    QLineEdit* Text3 = nullptr;       // service
    QLineEdit* Text20 = nullptr;      // a service rule's state
    QLineEdit* ReyTextBox1 = nullptr; // process
    QLineEdit* ReyTextBox2 = nullptr; // a process rule's state
    QLineEdit* ReyTextBox3 = nullptr; // port
    QLineEdit* ReyTextBox4 = nullptr; // a socket rule's state
    QLineEdit* Text5 = nullptr;       // share
    QLineEdit* Text6 = nullptr;       // a share rule's state
    QLineEdit* Text7 = nullptr;       // printer
    QLineEdit* Text8 = nullptr;       // a printer rule's state
    QLineEdit* Text21 = nullptr;      // counter
    QLineEdit* Text22 = nullptr;      // rule
    QLineEdit* Text23 = nullptr;      // alarm value
    // Hidden: the monitored kind, year, date and program of the current rule.
    QLineEdit* txtSystemControl = nullptr;
    QLineEdit* txtYear = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtProgram = nullptr;

    ui::SideMenu* xpSideMenu1 = nullptr;
    ui::ComboBox* Cbo = nullptr; // the servers
    QPushButton* CmdFirst = nullptr;
    QPushButton* CmdPrevious = nullptr;
    QPushButton* CmdNext = nullptr;
    QPushButton* CmdLast = nullptr;
    QPushButton* CmdClose = nullptr;
    ui::StatusBar* BarStatus = nullptr;

    const AlertCursor& rsRecordSet() const { return m_rs; }

    // The window's procedures and handlers.
    void LoadDataInControls();
    void ClearControls();
    void SideMenuClick(int group, int item);
    void FilterServiceAlerts();
    void FilterProcessAlerts();
    void FilterPerfmonAlerts();
    void FilterSocketAlerts();
    void FilterShareAlerts();
    void FilterPrinterAlerts();
    void ShowAllAlerts();
    void ShowAlertDetails();
    void DeleteCurrentAlert();
    void Cbo_Click(); // a server picked: its rules only
    void CmdFirst_Click();
    void CmdPrevious_Click();
    void CmdNext_Click();
    void CmdLast_Click();
    void CmdClose_Click();
    void CloseAlertCatalogue(); // after a failed delete

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct KindFilter;
    void buildFrames();
    void BuildSideMenu();
    // Fills the list with the distinct servers of the table; false (after a message) on a
    // failure, the entries added so far kept.
    bool fillCombo(ui::ComboBox* list);
    void filterKind(const KindFilter& filter);
    bool reopen(const QString& column = {}, const QString& value = {});
    void showPosition();
    enum class Move { First, Previous, Next, Last };
    void move(Move move);
    void closeCatalogue(bool withConsole);
    void placeBottom();

    ui::ThemedPanel* xpPanelH = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    consoles::StatusPanels* m_status = nullptr;
    std::unique_ptr<db::LocalDatabase> m_cn;
    AlertRecord::Table m_table; // its names and columns, read once at load
    AlertCursor m_rs;
};

} // namespace alerts
