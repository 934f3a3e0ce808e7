#pragma once

#include "discovery/ChoiceTable.h"
#include "ui/Form.h"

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
// for the eight dialogs; a dialog is a row of ChoiceTable.
class DiscoveryChoice : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscoveryChoice)
public:
    explicit DiscoveryChoice(const ChoiceWindowRow& row, QWidget* parent = nullptr);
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

protected:
    void load() override;

private:
    // The owning inventory window while it is loaded (never loads it).
    inventory::InventoryHost* owner() const;
    void ChooseBrowse();
    void ChooseScan();

    const ChoiceWindowRow& m_row;
};

} // namespace discovery
