/*
 * Builds a fixed-size dialog laid out in twips: a heading panel, a frame with the field separator
 * box (preset to ";") and the enclosing-character box, and a bottom panel with Export and Cancel.
 * Export asks the owner for its loader, its table and, when the design asks for it, its other
 * name. It builds a dated file name, passes both box texts to the loader and has the loader write
 * the owner's list. A written file is then opened, and the owner is told when no viewer opened it.
 * Both buttons end by closing the dialog.
 */
#include "lists/ExpCsvDialog.h"

#include "lists/ListViewOwner.h"
#include "lists/c_Listview.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PathResolver.h"
#include "platform/files/ProgramFolder.h"
#include "ui/Interaction.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lists {

namespace {
constexpr int kWidth = 8760;
constexpr int kHeight = 3480;
} // namespace

ExpCsvDialog::ExpCsvDialog(ListViewOwner* owner, const Design& design, QWidget* parent)
    : QDialog(parent), m_owner(owner), m_design(design) {
    setWindowTitle(design.caption);
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kHeight));
    const QFont verdana(QStringLiteral("Verdana"), 8);
    setFont(verdana);

    xpPanelH = new ui::ThemedPanel(this);
    xpPanelH->setObjectName(QStringLiteral("xpPanelH"));
    xpPanelH->setGeometry(ui::twipsRect(0, 0, kWidth, 1095));
    Image1 = new QLabel(xpPanelH);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(ui::twipsRect(240, 120, 855, 855));
    Label3 = new QLabel(design.heading, xpPanelH);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont arial(QStringLiteral("Arial"), 12);
    arial.setBold(true);
    Label3->setFont(arial);
    Label3->setGeometry(ui::twipsRect(1320, 360, 7000, 400));

    xpFrame2 = new ui::ThemedPanel(this);
    xpFrame2->setObjectName(QStringLiteral("xpFrame2"));
    xpFrame2->setCaption(QStringLiteral("Parser parameters"));
    xpFrame2->setGeometry(ui::twipsRect(600, 1440, 7455, 1095));
    Label0 = new QLabel(QStringLiteral("Source  parser:"), xpFrame2);
    Label0->setObjectName(QStringLiteral("Label_0"));
    Label0->setGeometry(ui::twipsRect(240, 480, 2000, 285));
    txtSeparate = new QLineEdit(QStringLiteral(";"), xpFrame2);
    txtSeparate->setObjectName(QStringLiteral("txtSeparate"));
    txtSeparate->setGeometry(ui::twipsRect(2310, 480, 450, 285));
    Label1 = new QLabel(QStringLiteral("Destination parser (optional):"), xpFrame2);
    Label1->setObjectName(QStringLiteral("Label_1"));
    Label1->setToolTip(QStringLiteral("Select parser :"));
    Label1->setGeometry(ui::twipsRect(3480, 480, 2880, 285));
    txtEnclose = new QLineEdit(xpFrame2);
    txtEnclose->setObjectName(QStringLiteral("txtEnclose"));
    txtEnclose->setGeometry(ui::twipsRect(6750, 480, 465, 285));

    xpPanelB = new ui::ThemedPanel(this);
    xpPanelB->setObjectName(QStringLiteral("xpPanelB"));
    // The bottom panel is placed by subtraction so that its lower edge meets the dialog's: 3480 -
    // 855 = 2625 twips from the top.
    xpPanelB->setGeometry(ui::twipsRect(0, kHeight - 855, kWidth, 855));
    cmdAccept = new QPushButton(QStringLiteral("Export"), xpPanelB);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setGeometry(ui::twipsRect(240, 240, 975, 375));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), xpPanelB);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(ui::twipsRect(1320, 240, 975, 375));
    connect(cmdAccept, &QPushButton::clicked, this, &ExpCsvDialog::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ExpCsvDialog::CmdCancel_Click);

    // Form_Load: the panels' look.
    ui::PanelLook::apply(xpPanelH, xpPanelB);
}

ExpCsvDialog::~ExpCsvDialog() = default;

void ExpCsvDialog::cmdAccept_Click() {
    // The owner may be null, and the loader is asked for at click time because an owner may not
    // have one yet.
    c_Listview* loader = m_owner ? m_owner->listLoader() : nullptr;
    if (!loader) { // an owner without a loader has nothing to export
        close();
        return;
    }
    const QString table = m_owner->tableName();
    const QString stamp = Formats::fileStamp(Clock::now().date());
    // Example: stamp S, table Servers, and a design with otherInFileName and other name App give
    // "S-Servers-App.csv". With an empty table the name starts "S-" and then the other name or
    // ".csv".
    QString fileName = stamp + QLatin1Char('-') + table;
    if (m_design.otherInFileName)
        fileName += QLatin1Char('-') + m_owner->otherName();
    fileName += QStringLiteral(".csv");

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The loader receives both box texts as typed, before the name check, even when the export is
    // then refused.
    loader->FieldSeparatorCSV(txtSeparate->text());
    loader->FieldEncloseCSV(txtEnclose->text());
    // With a table, the file goes into a sub-folder named after it, ended by a backslash. Without
    // a table, it goes straight into the design's folder.
    const QString folder = table.isEmpty() ? m_design.folder : m_design.folder + table + QLatin1Char('\\');
    // Names from outside are one path component, or the write fails as a bad name.
    const bool safe = files::isSafeComponent(fileName) && (table.isEmpty() || files::isSafeComponent(table));
    // m_path is cleared when a name is refused, so exportPath() then gives an empty path instead
    // of the previous export's.
    m_path = safe ? files::programPath(folder + fileName) : QString();
    if (!safe)
        ui::msgBox(files::errorDescription(files::kBadFileNameOrNumber) + loader->csvFailureText(),
                   ui::Vb::Critical);
    else if (loader->Export_ListviewToCSV(m_owner->listView(), m_path, true))
        OpenFile(m_path, this);
    QGuiApplication::restoreOverrideCursor();
    close();
}

void ExpCsvDialog::CmdCancel_Click() { close(); }

QVariant ExpCsvDialog::OpenFile(const QString& UbiFileOrWebSite, QWidget* form) {
    Q_UNUSED(form)
    const QString notOpened = ui::openWrittenFile(UbiFileOrWebSite);
    // An empty text means a viewer opened the file. Otherwise the owner is handed the text to
    // show.
    if (!notOpened.isEmpty()) m_owner->exportNotOpened(notOpened);
    return {};
}

} // namespace lists
