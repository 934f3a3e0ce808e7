#include "consoles/WindowParts.h"

#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>

namespace consoles {

ui::ThemedPanel* headerPanel(QWidget* host, const QString& title, QLabel** titleLabel) {
    auto* panel = named(new ui::ThemedPanel(host), QStringLiteral("xpPanelH"));
    auto* label = named(new QLabel(title, panel), QStringLiteral("lblTitle"));
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    label->setGeometry(ui::twipsRect(240, 120, 7800, 360));
    if (titleLabel) *titleLabel = label;
    return panel;
}

} // namespace consoles
