/*
 * Declares the About form: public pointers to its pictures, labels, bottom panel and Close button,
 * each null by default, a click handler and a load override.
 */
#pragma once

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class ThemedPanel;
}

// The About box.
class aboute final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(aboute)
public:
    aboute();
    ~aboute() override;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    QPushButton* CmdReturn = nullptr;

    void CmdReturn_Click();

protected:
    void load() override;
};
