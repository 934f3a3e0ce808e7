/*
 * Builds the header panel and the Create/Cancel panel that console windows share. Geometry is
 * given in twips, and every control is named so it can be found by that name.
 */
#include "consoles/WindowParts.h"

#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace consoles {

ui::ThemedPanel* headerPanel(QWidget* host, const QString& title, QLabel** titleLabel) {
    auto* panel = named(new ui::ThemedPanel(host), QStringLiteral("xpPanelH"));
    auto* label = named(new QLabel(title, panel), QStringLiteral("lblTitle"));
    QFont f = label->font();
    f.setBold(true);
    // The title's point size is 1.2 times the inherited one, so 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    label->setGeometry(ui::twipsRect(240, 120, 7800, 360));
    // The title label is handed back only when the caller asks for it.
    if (titleLabel) *titleLabel = label;
    return panel;
}

CreateCancelPanel createCancelPanel(QWidget* host, int top, int width, int createLeft) {
    auto* panel = named(new ui::ThemedPanel(host), QStringLiteral("xpPanelB"));
    panel->setGeometry(ui::twipsRect(0, top, width, 660));
    auto* create =
        named(new QPushButton(QStringLiteral("Create"), panel), QStringLiteral("butCreate"));
    create->setGeometry(ui::twipsRect(createLeft, 150, 1300, 380));
    create->setDefault(true);
    auto* cancel =
        named(new QPushButton(QStringLiteral("Cancel"), panel), QStringLiteral("butCancel"));
    // The two buttons are 1300 twips wide, so the 1500-twip offset leaves 200 twips between Create
    // and Cancel.
    cancel->setGeometry(ui::twipsRect(createLeft + 1500, 150, 1300, 380));
    return {panel, create, cancel};
}

} // namespace consoles
