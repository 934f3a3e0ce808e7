#include "ui/ComboBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaMethod>

#include <limits>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The text typed is the text used: no completion ("fi" must not become FILE01), and
    // Enter or leaving the box never selects an item that matches the text ("dc01" would
    // become DC01 and raise the click handler). Choosing from the list or with the arrow
    // keys still selects.
    setCompleter(nullptr);
    const QMetaMethod any;
    disconnect(lineEdit(), QMetaMethod::fromSignal(&QLineEdit::returnPressed), this, any);
    disconnect(lineEdit(), QMetaMethod::fromSignal(&QLineEdit::editingFinished), this, any);
    // Any length of text: the line edit's own default would cut it silently.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &ComboBox::clickedItem);
}

void ComboBox::setListIndex(int index) {
    setCurrentIndex(index);
    if (index >= 0)
        emit clickedItem(index);
}

void ComboBox::setText(const QString& text) {
    if (lineEdit())
        lineEdit()->setText(text);
    else
        setCurrentText(text);
}

void ComboBox::addItemText(const QString& text) {
    const QString keep = currentText();
    const int keepIndex = currentIndex();
    addItem(text);
    // QComboBox selects the first item added to an empty list; a VB combo does not.
    if (keepIndex < 0) {
        setCurrentIndex(-1);
        setText(keep);
    }
}

void ComboBox::clearItems() {
    clear();
    setCurrentIndex(-1);
    setText(QString());
}

void ComboBox::simulateFocus() {
    if (m_inFocusHandler)
        return;
    m_inFocusHandler = true;
    emit gotFocus();
    m_inFocusHandler = false;
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // A window coming back to the front (after a message box) is not a new focus.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    simulateFocus();
}

} // namespace ui
