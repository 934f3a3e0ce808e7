#pragma once

#include "ui/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ComboBox;
class ThemedPanel;
} // namespace ui

namespace consoles {
class DomainServerBoxes;
}

namespace alerts {

// "Create alert for Perfmormance counter": a domain, one counter picked in the counter-browse
// dialog (its path also names the server), a rule and an alarm value; once checked, "Create
// alert" hands the five to the performance-counter action chooser.
class PerfmonManager final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PerfmonManager)
public:
    PerfmonManager();
    ~PerfmonManager() override;

    ui::ComboBox* ComboDomaine = nullptr;
    QPushButton* cmdAddCounter = nullptr; // "Select"
    QLineEdit* Text1 = nullptr;           // counter path
    ui::ComboBox* Combo1 = nullptr;       // rule
    QLineEdit* Text4 = nullptr;           // alarm value
    QLineEdit* Text2 = nullptr;           // server, read-only
    QPushButton* CmdVerify = nullptr;
    QPushButton* Command1 = nullptr; // "Create alert"
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdOK = nullptr;

    // The last counter added to the browse's query; kept, not used afterwards.
    quint32 counterHandle() const { return m_counter; }
    const QString& counterPath() const { return m_counterPath; }

    void AddCounter(const QString& path, quint32 query);
    void FillDomainCombo();

    // Handlers, as the controls run them.
    void Combo1_GotFocus();
    void cmdAddCounter_Click();
    void CmdVerify_Click();
    void Command1_Click();
    void CmdCancel_Click();
    void CmdOK_Click();

    // The server a counter path names: the name between the leading "\\" and the next "\";
    // empty for a path without one.
    static QString serverOfPath(const QString& path);

protected:
    void load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The first empty box gets the focus and its message; false then.
    bool ValidatePerfmonAlert();

    ui::ThemedPanel* xpPanelH = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    consoles::DomainServerBoxes* m_boxes = nullptr;
    quint32 m_counter = 0;
    QString m_counterPath;
};

} // namespace alerts
