#include "ui/RepaintHold.h"

#include <QWidget>

namespace ui {

void holdRepaints(QWidget* root, bool hold) {
    if (!root) return;
    bool holdsWidgets = false;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        holdsWidgets = true;
        holdRepaints(w, hold);
    }
    if (!holdsWidgets) root->setUpdatesEnabled(!hold);
}

} // namespace ui
