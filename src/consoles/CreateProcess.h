#pragma once

#include "ui/Form.h"

class QLineEdit;
class QPushButton;

namespace ui {
class ThemedPanel;
}

namespace consoles {

// "Create a Process": the command line of a process to start on the computer the process
// console is connected to. Modeless; "Create" hands over to the console and hides the dialog,
// "Cancel" unloads it.
class CreateProcess final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateProcess)
public:
    explicit CreateProcess(QWidget* parent = nullptr);

    QLineEdit* TextBox1() const { return m_text; }
    QString commandLine() const;
    void clearCommandLine();

    void createClicked();
    void cancelClicked();

protected:
    void load() override;

private:
    void hideForm();

    ui::ThemedPanel* m_header;
    ui::ThemedPanel* m_bottom;
    ui::ThemedPanel* m_frame;
    QLineEdit* m_text;
    QPushButton* m_create;
    QPushButton* m_cancel;
};

} // namespace consoles
