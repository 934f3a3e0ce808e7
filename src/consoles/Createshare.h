#pragma once

#include "ui/Form.h"

class QLineEdit;
class QPushButton;

namespace ui {
class ThemedPanel;
}

namespace consoles {

// "Create a share": name, path, description and type of a new share, checked and handed to
// the share console's NewShare. Modeless; built anew each time it opens.
class Createshare final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Createshare)
public:
    explicit Createshare(QWidget* parent = nullptr);

    QLineEdit* txtShareName() const { return m_name; }
    QLineEdit* txtPath() const { return m_path; }
    QLineEdit* txtDescription() const { return m_description; }
    QLineEdit* lstShareType() const { return m_type; }

    void createClicked();
    void cancelClicked();

protected:
    void load() override;

private:
    // The first empty field, in order, is reported and focused; true when all hold text.
    bool CheckShareInputs();

    ui::ThemedPanel* m_header;
    ui::ThemedPanel* m_bottom;
    QLineEdit* m_name;
    QLineEdit* m_path;
    QLineEdit* m_description;
    QLineEdit* m_type;
    QPushButton* m_create;
    QPushButton* m_cancel;
};

} // namespace consoles
