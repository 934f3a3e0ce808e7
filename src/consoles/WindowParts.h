#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class ThemedPanel;
}

// Pieces the console windows build the same way.
namespace consoles {

// Names a control as the window names it (tests and other windows find it by that name).
template <class W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The header panel "xpPanelH" with its bold title "lblTitle"; the window gives it its look at
// load and its geometry.
ui::ThemedPanel* headerPanel(QWidget* host, const QString& title, QLabel** titleLabel = nullptr);

// The creation dialogs' bottom panel "xpPanelB" (width x 660 twips at `top`) with "Create"
// (butCreate, the default button) at createLeft and "Cancel" (butCancel) 1500 twips to its right.
struct CreateCancelPanel {
    ui::ThemedPanel* panel;
    QPushButton* create;
    QPushButton* cancel;
};
CreateCancelPanel createCancelPanel(QWidget* host, int top, int width, int createLeft);

} // namespace consoles
