#include "ui/EnterKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

void EnterKey::install() {
    static QPointer<EnterKey> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || !app) return;
    // Installed before any run's input hold, which is therefore asked first: a key the hold
    // drops never reaches a button.
    installed = new EnterKey(app);
    app->installEventFilter(installed);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !button->isEnabled())
        return false;
    // One press per key press: the repeats of a held key press nothing, in a dialog too.
    if (key->isAutoRepeat()) return true;
    if (button->autoDefault() || button->isDefault()) return false;
    button->click();
    return true;
}

} // namespace ui
