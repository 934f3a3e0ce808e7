#pragma once

class QWidget;

namespace ui {
class ComboBox;
class StatusBar;
class ThemedPanel;
} // namespace ui

// Pieces the pickers and the catalogue build the same way.
namespace alerts {

// Gives the box the focus the program's way. Its focus handler runs once when the focus moves
// there, also where the platform delivers no focus event (a window that is not active), and
// not when the box has the focus already.
void giveFocus(ui::ComboBox* box);

// Keeps the bottom band (bandTwips high, the host's width) and the status bar along the lower
// edge of the host, the bar as high as its texts need. Call on resize and on layout requests.
void dockBottom(QWidget* host, ui::ThemedPanel* band, int bandTwips, ui::StatusBar* bar);

} // namespace alerts
