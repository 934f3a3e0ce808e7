#pragma once

#include "alerts/AlertRecord.h"
#include "alerts/AlertTables.h"
#include "alerts/RememberedValues.h"
#include "ui/Form.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ComboBox;
class ThemedPanel;
} // namespace ui

namespace alerts {

class SchedulePanel;

// An alert editor: the target handed over by a chooser (read-only), the state that raises the
// alert, the schedule and the action's fields; "Verify" checks the fields and reveals
// "Validate", which appends the rule to the table Alert and closes the window. One class for
// the 24 windows, each a row of the editor table.
class AlertEditor : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlertEditor)
public:
    explicit AlertEditor(const EditorRow& row);
    ~AlertEditor() override;

    const EditorRow& row() const { return m_row; }
    Kind kind() const { return m_row.kind; }
    Action action() const { return m_row.action; }

    // The box behind a field, or null when this editor has none.
    QWidget* fieldWidget(Field field) const;
    QString fieldText(Field field) const;
    void setFieldText(Field field, const QString& text);

    // The target, written by the opener: domain, server, object (performance counters: also
    // the rule and the alarm value). Locked against typing; code still writes them.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;  // performance counters only
    QLineEdit* Text10 = nullptr; // performance counters only

    // The action's fields; each exists only in the editors of its action.
    ui::ComboBox* Text5 = nullptr; // SMTP server, or network-message recipient
    ui::ComboBox* Text6 = nullptr; // sender
    ui::ComboBox* Text7 = nullptr; // recipient
    QLineEdit* Text8 = nullptr;    // subject, or the script box of the script editors
    QLineEdit* Text11 = nullptr;   // the script editors' subject
    QPushButton* regtext5 = nullptr;
    QPushButton* Regtext6 = nullptr;
    QPushButton* regtext7 = nullptr;
    QPushButton* SelectCMD = nullptr;
    QCheckBox* CheckSMTPControl = nullptr; // hidden for good
    QLineEdit* PingSMTP = nullptr;         // hidden for good

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* Text9 = nullptr; // hidden: the state word

    SchedulePanel* schedule = nullptr;
    QLabel* headerLabel = nullptr; // Label10, or Label1 in the script editors
    QPushButton* CmdVerify = nullptr;
    QPushButton* CmdValidate = nullptr;
    QPushButton* CmdCancel = nullptr;

    // The handlers, as the controls run them.
    void CmdVerify_Click();
    void CmdValidate_Click();
    void CmdCancel_Click();
    void regtext5_Click();
    void Regtext6_Click();
    void regtext7_Click();
    void SelectCMD_Click();
    void Option_Click(int option); // 1-based

    // True when the action's fields pass; otherwise the failing field has the focus and its
    // message was shown.
    bool ValidateAlertInputs();
    // Appends the rule; throws PlatformError with the database's text when it cannot.
    void SaveAlertRecord();
    QList<AlertRecord::Value> FillAlertRecord() const;
    void ClearAlertInputs();
    void LoadSmtpServerList();
    void LoadSmtpAddressList();
    void LoadIpAddressList();

protected:
    void load() override;

private:
    QWidget* buildObjectFrame();
    QWidget* buildActionFrame();
    QWidget* buildStateFrame();
    void buildSmtpPanel(QWidget* frame);
    void buildNetsendPanel(QWidget* frame);
    void buildScriptPanel(QWidget* frame);
    void buildLogPanel(QWidget* frame);
    bool rememberValue(RememberedValues::List list, ui::ComboBox* box);
    void failCheck(QWidget* field, const QString& message);

    const EditorRow& m_row;
    const KindRow& m_kind;
    const ActionRow& m_action;
    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    QList<QRadioButton*> m_options;
};

} // namespace alerts
