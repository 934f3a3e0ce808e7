/*
 * Keeps one process-wide table from dialog name to factory. Registration fills the table, and
 * create calls the named factory to build a new dialog.
 */
#include "ui/Dialogs.h"

#include <QDialog>
#include <QHash>

namespace ui::Dialogs {

namespace {
QHash<QString, Factory>& registry() {
    static QHash<QString, Factory> r;
    return r;
}
} // namespace

void registerDialog(const QString& name, Factory factory) {
    // QHash::insert replaces any factory already held under the same name, so the last
    // registration wins.
    registry().insert(name, std::move(factory));
}

bool isRegistered(const QString& name) {
    return registry().contains(name);
}

QDialog* create(const QString& name, QWidget* parent) {
    const auto it = registry().constFind(name);
    return it == registry().cend() ? nullptr : (*it)(parent);
}

} // namespace ui::Dialogs
