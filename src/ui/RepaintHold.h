#pragma once

class QWidget;

namespace ui {

// Holds back (or lets go) the repaints of what changes as a run goes on: every widget of
// `root` (`root` included) that holds no widget of its own, such as a list's rows, its scroll
// bars, a label or a progress bar. Neither a widget that holds others nor a list's header is
// ever switched off: held, Qt paints them (a list's header, rows and scroll bars) over a window
// opened on top of them in the workspace, such as a console opened during a sweep, and there
// they stay. Let go, the held widgets repaint. Windows of their own under `root` are left alone.
void holdRepaints(QWidget* root, bool hold);

} // namespace ui
