/*
 * Gives a header panel and a bottom panel their common look; each setter skips a null panel, and
 * both share one border colour.
 */
#include "shell/PanelLook.h"

#include "ui/ThemedPanel.h"

namespace PanelLook {

namespace {
constexpr quint32 kBorder = 0xC0C0C0;
}

void header(ui::ThemedPanel* panel) {
    if (panel) panel->setLook(0x8000000F, 0x808080, kBorder);
}

void body(ui::ThemedPanel* panel) {
    if (panel) panel->setLook(0xE0E0E0, 0xFFFFFF, kBorder);
}

void apply(ui::ThemedPanel* headerPanel, ui::ThemedPanel* bottomPanel) {
    header(headerPanel);
    body(bottomPanel);
}

} // namespace PanelLook
