#pragma once

class QWidget;

namespace ui {

// Holds back (or lets go) the repaints of what changes as a run goes on: every widget of
// `root` (`root` included) that holds no widget of its own, such as a list's rows, its scroll
// bars, a label or a progress bar. A widget that holds others is never switched off: with its
// updates off, Qt paints its children over a window opened on top of it in the workspace (a
// list's header, rows and scroll bars through a console opened during a sweep), and there they
// stay. Let go, the held widgets repaint. Windows of their own under `root` are left alone.
void holdRepaints(QWidget* root, bool hold);

} // namespace ui
