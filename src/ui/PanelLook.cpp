/*
 * Gives a panel one of two fixed looks through setLook, both with the same border colour; apply
 * sets header and body together, and a null panel is skipped.
 */
#include "ui/PanelLook.h"

#include "ui/ThemedPanel.h"

namespace ui::PanelLook {

namespace {
constexpr quint32 kBorder = 0xC0C0C0;
}

void header(ThemedPanel* panel) {
    if (panel) panel->setLook(0x8000000F, 0x808080, kBorder);
}

void body(ThemedPanel* panel) {
    if (panel) panel->setLook(0xE0E0E0, 0xFFFFFF, kBorder);
}

void apply(ThemedPanel* headerPanel, ThemedPanel* bottomPanel) {
    header(headerPanel);
    body(bottomPanel);
}

} // namespace ui::PanelLook
