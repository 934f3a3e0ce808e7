/*
 * Holds the static tables that drive every alert editor. There is one row per watched kind (its
 * labels, state options and the columns its target fills) and one per action (the columns it
 * writes, its checks in order, and the fields cleared after a save). A further row per editor
 * window ties a kind to an action and adds the window's captions and exceptions. AlertEditor
 * reaches them through kindRow, actionRow and findEditorRow and keeps references to the rows, so
 * each table is a function-local static built on first use and never changed afterwards. The
 * messages at the end are shared by the editor's checks and save.
 */
#include "alerts/AlertTables.h"

#include "ui/Interaction.h"

namespace alerts {

namespace {

const QString kAccount = QStringLiteral("Vastelin Service Account");
const QString kLocal = QStringLiteral("Local");
const QString kSubjectMissing = QStringLiteral("Subject missing !");

const QString kServerInfo = QStringLiteral("Server informations");
const QString kServerInfoCounter = QStringLiteral("Server Informations");
const QString kSmtpFrame = QStringLiteral("SMTP Parameters");
const QString kNetsendFrame = QStringLiteral("NETSEND Parameters");
const QString kScriptFrame = QStringLiteral("SCRIPT Parameters");
const QString kLogFrame = QStringLiteral("Subject");
const QString kClose = QStringLiteral("Close");
const QString kCancel = QStringLiteral("Cancel");
const QString kExecutableMissing = QStringLiteral("Executable file  missing !");
const QString kScriptMissing = QStringLiteral("Script missing !");
const QString kLabel10 = QStringLiteral("Label10");
const QString kLabel1 = QStringLiteral("Label1");

// The columns a window's query needs, given as an editor row's column list; SaveAlertRecord
// requires each to exist in table Alert. The object column varies: "service" gives ["Domains",
// "Server", "service", ...], 23 names in all, matched later without case.
QStringList columnList(const char* objectColumn) {
    return {
        QStringLiteral("Domains"),   QStringLiteral("Server"),     QLatin1String(objectColumn),
        QStringLiteral("ServerSMS"), QStringLiteral("ServerSMTP"), QStringLiteral("EmailSender"),
        QStringLiteral("EmailRcpt"), QStringLiteral("Subject"),    QStringLiteral("SystemControl"),
        QStringLiteral("ModeAlert"), QStringLiteral("Year"),       QStringLiteral("Month"),
        QStringLiteral("PhoneSMS"),  QStringLiteral("PhonePAGER"), QStringLiteral("Date"),
        QStringLiteral("Hour"),      QStringLiteral("Minute"),     QStringLiteral("Program"),
        QStringLiteral("Day"),       QStringLiteral("Status"),     QStringLiteral("Counter"),
        QStringLiteral("Rule"),      QStringLiteral("PerfValue")};
}

// Builds the two state options, Stopped and Running; each caller supplies the words that stand for
// them.
QList<StateOption> stoppedRunning(const char* stopped, const char* running) {
    return {{QStringLiteral("Option1"), QStringLiteral("Stopped"), QLatin1String(stopped)},
            {QStringLiteral("Option2"), QStringLiteral("Running"), QLatin1String(running)}};
}

// The three target labels: domain, server and the given object caption.
QStringList labels(const char* object) {
    return {QStringLiteral("Domain: "), QStringLiteral("Server: "), QLatin1String(object)};
}

} // namespace

// Rows are stored in the order of Kind, which the caller's integer value indexes.
const KindRow& kindRow(Kind kind) {
    // Only the counter row has five labels and the counter flag, and it has no state options, so
    // counter alerts store no Status. The socket row maps its Socket column to Text2 and Port to
    // Text3, and its states carry the words False and True in place of Stopped and Running; the
    // service row alone adds a third state, Paused.
    static const QList<KindRow> rows = {
        {Kind::Service,
         QStringLiteral("SystemService"),
         labels("Service: "),
         false,
         stoppedRunning("Stopped", "Running") +
             QList<StateOption>{
                 {QStringLiteral("Option3"), QStringLiteral("Paused"), QStringLiteral("Paused")}},
         {{QStringLiteral("Service"), Field::Text3}},
         QStringLiteral("ServiceLog")},
        {Kind::Perfmon,
         QStringLiteral("PerfCounter"),
         {QStringLiteral("Domain:"), QStringLiteral("Server:"), QStringLiteral("Counter:"),
          QStringLiteral("Rule:"), QStringLiteral("Alarm value:")},
         true,
         {},
         {{QStringLiteral("counter"), Field::Text3},
          {QStringLiteral("Rule"), Field::Text4},
          {QStringLiteral("PerfValue"), Field::Text10}},
         QStringLiteral("PerfmonLog")},
        {Kind::Socket,
         QStringLiteral("SystemWinsock"),
         labels("Socket: "),
         false,
         stoppedRunning("False", "True"),
         {{QStringLiteral("Socket"), Field::Text2}, {QStringLiteral("Port"), Field::Text3}},
         QStringLiteral("SocketLog")},
        {Kind::Share,
         QStringLiteral("SystemShare"),
         labels("Share: "),
         false,
         stoppedRunning("Stopped", "Running"),
         {{QStringLiteral("Share"), Field::Text3}},
         QStringLiteral("ShareLog")},
        {Kind::Printer,
         QStringLiteral("SystemPrinter"),
         labels("Printer: "),
         false,
         stoppedRunning("Stopped", "Running"),
         {{QStringLiteral("Printer"), Field::Text3}},
         QStringLiteral("PrinterLog")},
        {Kind::Process,
         QStringLiteral("SystemProcess"),
         labels("Process: "),
         false,
         stoppedRunning("Stopped", "Running"),
         {{QStringLiteral("Process"), Field::Text3}},
         QStringLiteral("ProcessLog")},
    };
    // The index is not checked, so every Kind value must have a row here in the same position.
    return rows[int(kind)];
}

// Rows are stored in the order of Action and indexed the same way as kindRow.
const ActionRow& actionRow(Action action) {
    // Constant sources fill a column from their third member instead of a box. A network message
    // writes Text5 both as ServerSMTP and as EmailRcpt, and the log action takes EmailRcpt from
    // the LogWord field. The script check on Text8 has an empty message, which is how
    // ValidateAlertInputs knows to test the script name and show the row's own script-missing
    // text.
    static const QList<ActionRow> rows = {
        {Action::Smtp,
         QStringLiteral("SMTP"),
         {{QStringLiteral("ServerSMTP"), Field::Text5},
          {QStringLiteral("EmailSender"), Field::Text6},
          {QStringLiteral("EmailRcpt"), Field::Text7},
          {QStringLiteral("Subject"), Field::Text8},
          {QStringLiteral("SMTPControl"), Field::PingSMTP}},
         {{Field::Text5,
           QStringLiteral("DNS name of SMTP server missing ! format(smtp.example.com)")},
          {Field::Text6, QStringLiteral("Sender missing ! format (name@example.com)")},
          {Field::Text7, QStringLiteral("Recipient missing ! format (name@example.com)")},
          {Field::Text8, kSubjectMissing}},
         {Field::Text5, Field::Text6, Field::Text7, Field::Text8}},
        {Action::Netsend,
         QStringLiteral("NETSEND"),
         {{QStringLiteral("ServerSMTP"), Field::Text5},
          {QStringLiteral("EmailSender"), Field::Constant, kAccount},
          {QStringLiteral("EmailRcpt"), Field::Text5},
          {QStringLiteral("Subject"), Field::Text8}},
         {{Field::Text5, QStringLiteral("IP address of Recipient missing !")},
          {Field::Text8, kSubjectMissing}},
         {Field::Text5, Field::Text8}},
        {Action::Script,
         QStringLiteral("SCRIPT"),
         {{QStringLiteral("ServerSMTP"), Field::Constant, kLocal},
          {QStringLiteral("EmailSender"), Field::Constant, kAccount},
          {QStringLiteral("EmailRcpt"), Field::Text8},
          {QStringLiteral("Subject"), Field::Text11}},
         {{Field::Text8, QString()}, {Field::Text11, kSubjectMissing}},
         {Field::Text8, Field::Text11}},
        {Action::Log,
         QStringLiteral("LOG"),
         {{QStringLiteral("ServerSMTP"), Field::Constant, kLocal},
          {QStringLiteral("EmailSender"), Field::Constant, kAccount},
          {QStringLiteral("EmailRcpt"), Field::LogWord},
          {QStringLiteral("Subject"), Field::Text8}},
         {{Field::Text8, kSubjectMissing}},
         {Field::Text8}},
    };
    // Checks are listed in the order fields should take the focus, and clears name every action
    // box emptied after a save.
    return rows[int(action)];
}

// One row per window, matched to its class by name. The locals below feed only the first call,
// which builds the static rows; later calls reuse those rows unchanged.
const QList<EditorRow>& editorRows() {
    using K = Kind;
    using A = Action;
    // Only the network-message counter editor uses this as its check icon; every other row gives
    // 0.
    const int info = ui::Vb::Information;
    // The service list is the query column list of the counter network-message editor and of both
    // the service and counter log editors; the share list serves only the share log editor. All
    // other rows require only the columns they write.
    const QStringList service = columnList("service");
    const QStringList share = columnList("Share");
    // Text9 is cleared as well in the counter e-mail editor and in the printer log editor. Text11
    // is kept after a save only in the counter script editor, so its subject survives a save while
    // its script box is emptied.
    const QList<Field> none;
    const QList<Field> text9{Field::Text9};
    const QList<Field> text11{Field::Text11};
    // name, kind, action, caption, title, title label, object frame, action frame, cancel,
    // check icon, script-missing message, column list, also cleared, kept, width, height
    // clang-format off
    static const QList<EditorRow> rows = {
        {QStringLiteral("CreateServicesSMTPalert"), K::Service, A::Smtp,
         QStringLiteral("SMTP alert for service"), QStringLiteral("Schedule SMTP alert for service"), kLabel10,
         kServerInfo, kSmtpFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePerfmonSMTPalert"), K::Perfmon, A::Smtp,
         QStringLiteral("SMTP alert for perfmon "), QStringLiteral("Schedule SMTP alert for performance counter"), kLabel10,
         kServerInfoCounter, kSmtpFrame, kClose, 0, {}, {}, text9, none, 12675, 10500},
        {QStringLiteral("CreateSocketSMTPAlert"), K::Socket, A::Smtp,
         QStringLiteral("SMTP alert for socket"), QStringLiteral("Schedule SMTP alert for socket"), kLabel10,
         kServerInfo, kSmtpFrame, kCancel, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateShareSMTPAlert"), K::Share, A::Smtp,
         QStringLiteral("SMTP alert for share"), QStringLiteral("Schedule SMTP alert for share"), kLabel10,
         kServerInfo, kSmtpFrame, kCancel, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePrinterSMTPAlert"), K::Printer, A::Smtp,
         QStringLiteral("SMTP alert for printer"), QStringLiteral("Schedule SMTP alert for printer"), kLabel10,
         kServerInfo, kSmtpFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateProcessSMTPAlert"), K::Process, A::Smtp,
         QStringLiteral("SMTP alert for process"), QStringLiteral("Schedule SMTP alert for process"), kLabel10,
         kServerInfo, kSmtpFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateServicesNETSENDalert"), K::Service, A::Netsend,
         QStringLiteral("NETSEND alert for service"), QStringLiteral("Schedule NETSEND alert for service"), kLabel10,
         kServerInfo, kNetsendFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePerfmonNETSENDalert"), K::Perfmon, A::Netsend,
         QStringLiteral("NETSEND alert for perfmon"), QStringLiteral("Schedule NETSEND alert for performance counter"), kLabel10,
         kServerInfoCounter, kNetsendFrame, kClose, info, {}, service, none, none, 12675, 10500},
        {QStringLiteral("CreateSocketNETSENDAlert"), K::Socket, A::Netsend,
         QStringLiteral("NETSEND alert for socket"), QStringLiteral("Schedule NETSEND alert for socket"), kLabel10,
         kServerInfo, kNetsendFrame, kCancel, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateShareNETSENDAlert"), K::Share, A::Netsend,
         QStringLiteral("NETSEND alert for share"), QStringLiteral("Schedule NETSEND alert for share"), kLabel10,
         kServerInfo, kNetsendFrame, kCancel, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePrinterNETSENDAlert"), K::Printer, A::Netsend,
         QStringLiteral("NETSEND alert for printer"), QStringLiteral("Schedule NETSEND alert for printer"), kLabel10,
         kServerInfo, kNetsendFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateProcessNETSENDAlert"), K::Process, A::Netsend,
         QStringLiteral("NETSEND alert for process"), QStringLiteral("Schedule NETSEND alert for process"), kLabel10,
         kServerInfo, kNetsendFrame, kClose, 0, {}, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateServicesSCRIPTalert"), K::Service, A::Script,
         QStringLiteral("SCRIPT alert for service"), QStringLiteral("Schedule SCRIPT alert for service"), kLabel1,
         kServerInfo, kScriptFrame, kClose, 0, kExecutableMissing, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePerfmonSCRIPTalert"), K::Perfmon, A::Script,
         QStringLiteral("SCRIPT alert for perfmon"), QStringLiteral("Schedule SCRIPT alert for performance counter"), kLabel1,
         kServerInfoCounter, kScriptFrame, kClose, 0, kScriptMissing, {}, none, text11, 12675, 10500},
        {QStringLiteral("CreateSocketSCRIPTAlert"), K::Socket, A::Script,
         QStringLiteral("SCRIPT alert for socket"), QStringLiteral("Schedule SCRIPT alert for socket"), kLabel1,
         kServerInfo, kScriptFrame, kCancel, 0, kExecutableMissing, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateShareSCRIPTAlert"), K::Share, A::Script,
         QStringLiteral("SCRIPT alert for share"), QStringLiteral("Schedule SCRIPT alert for share"), kLabel1,
         kServerInfo, kScriptFrame, kCancel, 0, kExecutableMissing, {}, none, none, 11775, 9765},
        {QStringLiteral("CreatePrinterSCRIPTAlert"), K::Printer, A::Script,
         QStringLiteral("SCRIPT alert for printer"), QStringLiteral("Schedule SCRIPT alert for printer"), kLabel1,
         kServerInfo, kScriptFrame, kClose, 0, kExecutableMissing, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateProcessSCRIPTAlert"), K::Process, A::Script,
         QStringLiteral("SCRIPT alert for process"), QStringLiteral("Schedule SCRIPT alert for process"), kLabel1,
         kServerInfo, kScriptFrame, kClose, 0, kExecutableMissing, {}, none, none, 11775, 9765},
        {QStringLiteral("CreateServicesLOGalert"), K::Service, A::Log,
         QStringLiteral("LOG alert for service"), QStringLiteral("Schedule LOG alert for service"), kLabel10,
         kServerInfo, kLogFrame, kClose, 0, {}, service, none, none, 11745, 9630},
        {QStringLiteral("CreatePerfmonLOGalert"), K::Perfmon, A::Log,
         QStringLiteral("LOG alert for perfmon"), QStringLiteral("Schedule LOG alert for performance counter"), kLabel10,
         kServerInfoCounter, QStringLiteral("Subject Parameters"), kClose, 0, {}, service, none, none, 12000, 9750},
        {QStringLiteral("CreateSocketLogAlert"), K::Socket, A::Log,
         QStringLiteral("LOG alert for socket"), QStringLiteral("Schedule LOG alert for socket"), kLabel10,
         kServerInfo, kLogFrame, kCancel, 0, {}, {}, none, none, 12090, 9630},
        {QStringLiteral("CreateShareLogAlert"), K::Share, A::Log,
         QStringLiteral("LOG alert for share"), QStringLiteral("Schedule LOG alert for share"), kLabel10,
         kServerInfo, kLogFrame, kCancel, 0, {}, share, none, none, 11745, 9630},
        {QStringLiteral("CreatePrinterLogAlert"), K::Printer, A::Log,
         QStringLiteral("LOG alert for printer"), QStringLiteral("Schedule LOG alert for printer"), kLabel10,
         kServerInfo, kLogFrame, kClose, 0, {}, {}, text9, none, 11745, 9630},
        {QStringLiteral("CreateProcessLogAlert"), K::Process, A::Log,
         QStringLiteral("LOG alert for process"), QStringLiteral("Schedule LOG alert for process"), kLabel10,
         kServerInfo, kLogFrame, kClose, 0, {}, {}, none, none, 11745, 9630},
    };
    // clang-format on
    return rows;
}

// The first row whose name matches exactly, with case; null when none does.
const EditorRow* findEditorRow(const QString& name) {
    for (const EditorRow& row : editorRows()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

// Shown when a field fails the record-break test; it replaces that field's own message.
QString controlCharacterMessage() {
    return QStringLiteral("Control characters are not allowed !");
}
QString savedMessage() {
    return QStringLiteral(" Alert registred & active ");
}
// The database's error text is appended directly to this prefix.
QString saveFailedMessage() {
    return QStringLiteral("The alert could not be saved: ");
}
// Shown when the chosen script lies outside the scripts folder.
QString scriptOutsideMessage() {
    return QStringLiteral("The script must be in the script folder !");
}

} // namespace alerts
