#pragma once

class QWidget;

namespace ui {

// Lifts the line-edit default of 32,767 characters from every text box under root that still
// has it; a box given a limit of its own keeps it. The boxes of a rule take any length.
void liftTextLimits(QWidget* root);

} // namespace ui
