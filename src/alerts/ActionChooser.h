#pragma once

#include "ui/Form.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace alerts {

class AlertEditor;

// One action button of a chooser and the editor it hands the target to.
struct ChooserAction {
    QString button;           // the button's name
    QString caption;          // "SMTP alert"
    AlertEditor* (*editor)(); // the editor's single instance, loaded when closed
};

struct ChooserRow {
    QString name;
    QString caption;
    QString heading;
    QString frame;                // caption of the frame around the buttons; may be empty
    bool closeInBottom;           // "Close" in the bottom band rather than under the frame
    int boxes;                    // boxes handed on: 3, or 5 for a performance counter
    QList<ChooserAction> actions; // top to bottom
};

const QList<ChooserRow>& chooserRows();
const ChooserRow* findChooserRow(const QString& name);

// An action chooser: receives a target in its hidden boxes from the window that picked it and
// hands it to the editor of the clicked action, then closes. One class for the five choosers.
class ActionChooser : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionChooser)
public:
    explicit ActionChooser(const ChooserRow& row);
    ~ActionChooser() override;

    const ChooserRow& row() const { return m_row; }

    // Written by the opener after it shows the chooser; never shown. Performance counters:
    // Text4 the rule, Text5 the alarm value; the service console writes a Text4 nobody reads.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;

    QLabel* Label1 = nullptr; // the heading
    QPushButton* CmdReturn = nullptr;
    QPushButton* CmdMAPIalert = nullptr; // no editor exists for it: shown disabled
    ui::StatusBar* StatusBar1 = nullptr; // nothing writes it
    QPushButton* actionButton(int index) const { return m_buttons.value(index); }

    // An action button's click: the hand-over to its editor.
    void Action_Click(int index);
    void CmdReturn_Click();

private:
    const ChooserRow& m_row;
    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace alerts
