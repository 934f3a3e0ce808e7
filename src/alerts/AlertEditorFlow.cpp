// What the alert editor does when the user acts: the checks, the save, the remembered values
// and the script dialog.
#include "alerts/AlertEditor.h"

#include "alerts/AlertRecord.h"
#include "alerts/RememberedValues.h"
#include "alerts/SchedulePanel.h"
#include "platform/files/PathResolver.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>

#include <exception>

namespace alerts {

namespace {

// The program-relative scripts folder, in the backslash form every program path uses here.
QString scriptFolder() {
    return files::programPath(QStringLiteral("\\script"));
}

// The real path of a scripts-folder entry, or an empty text when `path` lies outside it.
QString insideScriptFolder(const QString& path) {
    // When the folder does not exist, its canonical path is empty and every path is refused.
    const QString folder = QDir(scriptFolder()).canonicalPath();
    if (folder.isEmpty()) return {};
    const QFileInfo info(path);
    // A path that exists has its links resolved. A path that does not exist is only normalised, so
    // "script/a/../b.cmd" is compared as "script/b.cmd".
    const QString real =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    // The trailing '/' keeps a sibling out. With the folder at "C:/App/script", the path
    // "C:/App/scripts2/a.cmd" fails, while "C:/App/script/sub/a.cmd" returns "sub/a.cmd".
    if (!real.startsWith(folder + QLatin1Char('/'))) return {};
    return real.mid(folder.size() + 1);
}

// A script box names a file of the scripts folder: a relative path without "..", drive or
// leading separator, matched without regard to case like every program path.
bool namesScript(const QString& typed) {
    // Any ':' is refused, which covers drive letters such as "C:x.cmd" as well as any other colon.
    if (typed.startsWith(QLatin1Char('\\')) || typed.startsWith(QLatin1Char('/')) ||
        typed.contains(QLatin1Char(':')))
        return false;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Both separators are split, so "tools\..\x.cmd" and "tools/../x.cmd" are both refused.
    for (const QString& part : typed.split(separators)) {
        if (part == QLatin1String("..")) return false;
    }
    const QString path = files::resolvePath(scriptFolder(), typed);
    // The file must exist as a regular file and still lie inside the folder once links are
    // resolved.
    return QFileInfo(path).isFile() && !insideScriptFolder(path).isEmpty();
}

void refill(ui::ComboBox* box, const QStringList& values) {
    // The text typed in the box survives the refill of its list.
    const QString typed = box->text();
    // A plain string list takes a hundred thousand remembered values at once.
    auto* list = qobject_cast<QStringListModel*>(box->model());
    // A model of another type is replaced. The new model is parented to the box, so the box owns
    // it.
    if (!list) {
        list = new QStringListModel(box);
        box->setModel(list);
    }
    list->setStringList(values);
    // Clearing the current index keeps the first list entry from taking over the box before the
    // typed text is put back.
    box->setCurrentIndex(-1);
    box->setText(typed);
}

} // namespace

void AlertEditor::Option_Click(int option) {
    // QList::value returns null for an index out of range, so an unknown option is ignored. The
    // word is taken only from the button being checked, not from the one being unchecked.
    QRadioButton* clicked = m_options.value(option - 1);
    if (clicked && clicked->isChecked()) Text9->setText(m_kind.options[option - 1].word);
}

void AlertEditor::CmdVerify_Click() {
    ValidateAlertInputs();
}

void AlertEditor::failCheck(QWidget* field, const QString& message) {
    field->setFocus(Qt::OtherFocusReason);
    CmdValidate->hide();
    CmdVerify->show();
    // The check icon is added to OKOnly. It is 0 in every row but one, so most editors show the
    // message without an icon.
    ui::msgBox(message, int(ui::Vb::OKOnly) + m_row.checkIcon);
}

bool AlertEditor::ValidateAlertInputs() {
    // Checks run in table order and stop at the first failure. In an e-mail editor with both the
    // sender and the subject empty, the sender box gets the focus and the sender message.
    for (const Check& check : m_action.checks) {
        QWidget* field = fieldWidget(check.field);
        const QString text = fieldText(check.field);
        const bool script = check.message.isEmpty();
        if (text.isEmpty()) {
            failCheck(field, script ? m_row.scriptMissing : check.message);
            return false;
        }
        // Text that holds a record break is refused before it can reach the stored row.
        if (files::holdsRecordBreak(text)) {
            failCheck(field, controlCharacterMessage());
            return false;
        }
        // Only checks with an empty message are script checks. The script box must be non-empty,
        // free of record breaks and name an existing file inside the scripts folder.
        if (script && !namesScript(text)) {
            failCheck(field, m_row.scriptMissing);
            return false;
        }
    }
    CmdValidate->show();
    CmdVerify->hide();
    return true;
}

void AlertEditor::CmdValidate_Click() {
    // The message boxes below run their own event loop, during which the window can be destroyed;
    // the guarded pointer is checked before closing.
    QPointer<AlertEditor> self(this);
    // The fields may have changed since "Verify": the rule is stored only as checked.
    if (!ValidateAlertInputs()) return;
    // PlatformError is caught first so its description is shown. On any failure the fields stay
    // filled and the user can try again.
    try {
        SaveAlertRecord();
    } catch (const PlatformError& e) {
        ui::msgBox(saveFailedMessage() + e.description(),
                   int(ui::Vb::OKOnly) + int(ui::Vb::Critical));
        return;
    } catch (const std::exception& e) {
        ui::msgBox(saveFailedMessage() + QString::fromLocal8Bit(e.what()),
                   int(ui::Vb::OKOnly) + int(ui::Vb::Critical));
        return;
    }
    // The inputs are cleared before the confirmation, so the message is shown over an emptied
    // form.
    ClearAlertInputs();
    CmdValidate->hide();
    ui::msgBox(savedMessage(), int(ui::Vb::OKOnly) + int(ui::Vb::Information));
    if (self && isLoaded()) closeForm();
}

void AlertEditor::CmdCancel_Click() {
    closeForm();
}

void AlertEditor::SaveAlertRecord() {
    // The state word is taken again at save time from whichever option is checked, not only from
    // the last click.
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked()) Text9->setText(m_kind.options[i].word);
    }
    // SMTPControl is written as "1" or "0" just before the record is filled. Only editors that
    // have the checkbox touch it.
    if (CheckSMTPControl)
        PingSMTP->setText(CheckSMTPControl->isChecked() ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
    const QList<AlertRecord::Value> values = FillAlertRecord();
    // The row's query columns plus every written column must exist in the table, or the save
    // throws before anything is inserted.
    QStringList required = m_row.queryColumns;
    for (const AlertRecord::Value& v : values)
        required << v.column;
    AlertRecord::append(values, required);
}

QList<AlertRecord::Value> AlertEditor::FillAlertRecord() const {
    const auto valueOf = [this](const ColumnSource& source) {
        return source.field == Field::Constant ? source.constant : fieldText(source.field);
    };
    const QString all = QStringLiteral("all");
    // Values come in a fixed order: target, object columns, schedule, mode, action columns, state.
    // An e-mail service alert has 2 + 1 + 8 + 5 + 1 = 17 values; an e-mail counter alert has 2 + 3
    // + 8 + 5 = 18, with no state.
    QList<AlertRecord::Value> row{{QStringLiteral("domains"), Text1->text()},
                                  {QStringLiteral("server"), Text2->text()}};
    for (const ColumnSource& source : m_kind.objectColumns)
        row.append({source.column, valueOf(source)});
    row.append({{QStringLiteral("Year"), all},
                {QStringLiteral("Month"), schedule->month()},
                {QStringLiteral("Day"), schedule->day()},
                {QStringLiteral("Date"), all},
                {QStringLiteral("Hour"), schedule->hour()},
                {QStringLiteral("Minute"), schedule->minute()},
                {QStringLiteral("modeALERT"), m_action.modeAlert},
                {QStringLiteral("SystemControl"), m_kind.systemControl}});
    for (const ColumnSource& source : m_action.columns)
        row.append({source.column, valueOf(source)});
    // Kinds without state options (the performance counter) write no Status at all, so that column
    // stays NULL.
    if (!m_kind.options.isEmpty()) row.append({QStringLiteral("Status"), Text9->text()});
    return row;
}

void AlertEditor::ClearAlertInputs() {
    QList<Field> clears{Field::Text1, Field::Text2, Field::Text3};
    // The counter boxes exist only in counter editors, so they are cleared only there.
    if (m_kind.counter) clears << Field::Text4 << Field::Text10;
    for (Field f : m_action.clears) {
        // A field named in the row's kept list survives the clear, even though its action clears
        // it.
        if (!m_row.keep.contains(f)) clears << f;
    }
    clears << m_row.alsoClear;
    for (Field f : clears)
        setFieldText(f, QString());
}

void AlertEditor::LoadSmtpServerList() {
    refill(Text5, RememberedValues::read(RememberedValues::List::SmtpServers));
}

void AlertEditor::LoadSmtpAddressList() {
    const QStringList addresses = RememberedValues::read(RememberedValues::List::SmtpAddresses);
    refill(Text6, addresses);
    refill(Text7, addresses);
}

void AlertEditor::LoadIpAddressList() {
    refill(Text5, RememberedValues::read(RememberedValues::List::IpAddresses));
}

bool AlertEditor::rememberValue(RememberedValues::List which, ui::ComboBox* box) {
    const QString text = box->text();
    // An empty box remembers nothing and returns false, so the list is not reloaded.
    if (text.isEmpty()) return false;
    if (!RememberedValues::append(which, text)) {
        // The typed text stays, so nothing is lost but the remembering.
        ui::msgBox(QStringLiteral("The value could not be remembered: %1 cannot be written.")
                       .arg(QDir::toNativeSeparators(RememberedValues::path(which))),
                   int(ui::Vb::OKOnly) + int(ui::Vb::Exclamation));
        return false;
    }
    // The box is emptied only after a successful append. The refill that follows keeps this empty
    // text.
    box->setText(QString());
    return true;
}

void AlertEditor::regtext5_Click() {
    // In network-message editors Text5 holds the recipient's IP address, so it goes to that list
    // rather than to the SMTP servers.
    if (m_row.action == Action::Netsend) {
        if (rememberValue(RememberedValues::List::IpAddresses, Text5)) LoadIpAddressList();
        return;
    }
    if (rememberValue(RememberedValues::List::SmtpServers, Text5)) LoadSmtpServerList();
}

void AlertEditor::Regtext6_Click() {
    // Sender and recipient share one remembered list, so either button reloads both boxes.
    if (rememberValue(RememberedValues::List::SmtpAddresses, Text6)) LoadSmtpAddressList();
}

void AlertEditor::regtext7_Click() {
    if (rememberValue(RememberedValues::List::SmtpAddresses, Text7)) LoadSmtpAddressList();
}

void AlertEditor::SelectCMD_Click() {
    ui::FileDialogRequest request;
    request.initialFolder = scriptFolder();
    request.fileName = QStringLiteral("*.cmd;*.bat");
    const QString chosen = ui::interaction().openFileName(request);
    if (chosen.isEmpty()) return; // cancelled
    // Compared as paths: only a file inside the scripts folder is taken, relative to it.
    QString relative = insideScriptFolder(chosen);
    if (relative.isEmpty()) {
        ui::msgBox(scriptOutsideMessage(), int(ui::Vb::OKOnly) + int(ui::Vb::Exclamation));
        return;
    }
    // The relative path is stored with backslashes: choosing ".../script/sub/run.cmd" puts
    // "sub\run.cmd" in the box, the form namesScript later resolves against the folder.
    relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
    Text8->setText(relative);
}

} // namespace alerts
