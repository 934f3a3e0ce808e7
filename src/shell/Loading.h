#pragma once

#include "ui/Form.h"

class QLabel;

namespace ui {
class ThemedPanel;
}

// The splash shown while the main window builds its side menu.
class Loading final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Loading)
public:
    Loading();
    ~Loading() override;

    // A top-level window in the middle of the screen: the main window is not shown yet.
    void showCentered();
    // Paints the shown splash at once: its caller then works without the event loop.
    void paintNow();

    ui::ThemedPanel* xpPanel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;

protected:
    void load() override;
};
