#pragma once

#include <QComboBox>

namespace ui {

// Combo box with VB semantics: nothing is selected automatically (ListIndex -1 after filling,
// no completion, no selection of an item matching the typed text), a selection made by the
// program raises the same signal as a user's, the text can be typed and is used as typed, and
// gaining the focus (from the user or the program) is reported.
class ComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    int listIndex() const { return currentIndex(); }
    void setListIndex(int index); // raises clickedItem like a user's choice
    QString text() const { return currentText(); }
    void setText(const QString& text);
    void addItemText(const QString& text);
    void clearItems(); // keeps nothing selected, empties the text

    // For tests and callers that give the focus the program's way.
    void simulateFocus();

signals:
    void gotFocus();
    void clickedItem(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_inFocusHandler = false;
};

} // namespace ui
