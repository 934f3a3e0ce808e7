/*
 * Walks a widget tree and switches painting only on widgets with no child widgets, skipping
 * headers' insides and separate windows.
 */
#include "ui/RepaintHold.h"

#include <QHeaderView>
#include <QWidget>

namespace ui {

void holdRepaints(QWidget* root, bool hold) {
    if (!root) return;
    bool holdsWidgets = false;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        holdsWidgets = true;
        if (!qobject_cast<QHeaderView*>(w)) holdRepaints(w, hold); // its sections paint
    }
    // Only a widget with no child widgets is switched.
    if (!holdsWidgets) root->setUpdatesEnabled(!hold);
}

} // namespace ui
