#pragma once

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class ThemedPanel;
}

// Help on the reporting window and on WMI, opened from the reporting window's side menu.
class HelpWMI01 final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWMI01)
public:
    HelpWMI01();
    ~HelpWMI01() override;

    ui::ThemedPanel* xpPanel1 = nullptr;
    QLabel* Label1 = nullptr; // "Help..."
    QLabel* Image1 = nullptr; // the help picture
    QPushButton* CmdClose = nullptr;

    void CmdClose_Click();
};
