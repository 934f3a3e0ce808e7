#pragma once

namespace ui {

class ThemedPanel;

// The look every window gives its header and bottom panels when it loads.
namespace PanelLook {

void header(ThemedPanel* panel); // &H8000000F to &H808080
void body(ThemedPanel* panel);   // &HE0E0E0 to &HFFFFFF (bottom panels and plain frames)
// Both, as a window with an `xpPanelH` and an `xpPanelB` does at load; either may be null.
void apply(ThemedPanel* header, ThemedPanel* bottom);

} // namespace PanelLook
} // namespace ui
