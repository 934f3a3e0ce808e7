#pragma once

#include "discovery/ChoiceTable.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace inventory {
class InventoryHost;
}

namespace ui {
class ThemedPanel;
}

namespace discovery {

// The small modal question between an inventory window's "Discover" and its discovery window:
// browse the domain or scan the network. The choice is kept in the inventory window's
// FullInvBrowse / FullInvBScan, which the window reads once the dialog has closed. One class
// for the eight dialogs; a dialog is a row of ChoiceTable. A real dialog, so that Enter
// selects, Escape cancels and the options answer the keyboard; a new one for every showing,
// starting at the browser.
class DiscoveryChoice : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscoveryChoice)
public:
    DiscoveryChoice(const ChoiceWindowRow& row, QWidget* parent);
    ~DiscoveryChoice() override;

    const ChoiceWindowRow& row() const { return m_row; }

    ui::ThemedPanel* xpFrame1 = nullptr;
    QRadioButton* BrowseNetwork = nullptr;
    QRadioButton* ScanNetwork = nullptr;
    QPushButton* CmdClose = nullptr; // "Select"
    QPushButton* CmdCancel = nullptr;
    QLabel* Image1 = nullptr;

    void CmdClose_Click();
    void CmdCancel_Click();

private:
    // The owning inventory window while it is loaded (never loads it).
    inventory::InventoryHost* owner() const;
    void ChooseBrowse();
    void ChooseScan();

    const ChoiceWindowRow& m_row;
};

} // namespace discovery
