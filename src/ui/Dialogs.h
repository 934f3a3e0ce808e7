#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// The modal dialogs that one library shows for another, by name. A dialog lives for one
// showing: each request makes a new one, which the caller shows through the interaction seam
// and then deletes.
namespace Dialogs {

using Factory = std::function<QDialog*(QWidget* parent)>;

void registerDialog(const QString& name, Factory factory);
bool isRegistered(const QString& name);
// A new dialog of that name, or null when none is registered under it.
QDialog* create(const QString& name, QWidget* parent);

} // namespace Dialogs
} // namespace ui
