#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ThemedPanel;
}

namespace lists {

class ListViewOwner;

// The modal dialog asking for the CSV separator and enclosing character, which writes the
// owner's list through the owner's loader and opens the file. The inventory viewer's and the
// reporting window's dialogs differ only in the texts and places of this table.
class ExpCsvDialog : public QDialog {
    Q_OBJECT
public:
    struct Design {
        QString caption;      // window caption
        QString heading;      // Label3
        QString folder;       // program sub-folder the table's folder is in: "\Inventory\"
        bool otherInFileName; // file name carries the owner's ChaineOther
    };

    ExpCsvDialog(ListViewOwner* owner, const Design& design, QWidget* parent);
    ~ExpCsvDialog() override;

    ui::ThemedPanel* xpPanelH = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    ui::ThemedPanel* xpFrame2 = nullptr;
    QLabel* Label0 = nullptr; // Label(0)
    QLineEdit* txtSeparate = nullptr;
    QLabel* Label1 = nullptr; // Label(1)
    QLineEdit* txtEnclose = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdAccept_Click();
    void CmdCancel_Click();
    // Opens a file or address with the system's default viewer; the result is not examined.
    QVariant OpenFile(const QString& UbiFileOrWebSite, QWidget* form);

    // The path of the last "Export", for the owner and tests.
    const QString& exportPath() const { return m_path; }

private:
    ListViewOwner* m_owner;
    Design m_design;
    QString m_path;
};

} // namespace lists
