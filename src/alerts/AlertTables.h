#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The 24 alert editors are one window: a monitored kind (6) times an alert action (4), and a
// row per window for the texts that differ between them.
namespace alerts {

enum class Kind { Service, Perfmon, Socket, Share, Printer, Process };
enum class Action { Smtp, Netsend, Script, Log };

// Where a stored value or a check comes from: an editor's box, the hidden state box Text9,
// PingSMTP, the kind's log word, or a constant text.
enum class Field {
    Text1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Text10,
    Text11,
    PingSMTP,
    LogWord,
    Constant
};

struct ColumnSource {
    QString column; // as the editors spell it ("domains", "modeALERT")
    Field field;
    QString constant = {};
};

struct StateOption {
    QString name;    // Option1..Option3
    QString caption; // "Stopped"
    QString word;    // what Status stores: "Stopped", or "False" for a socket
};

struct KindRow {
    Kind kind;
    QString systemControl;
    QStringList objectLabels; // LbParam1, LbParam2, LbParam3 (and LbParam4, Label42)
    bool counter;             // the performance-counter boxes Text4 and Text10
    QList<StateOption> options;
    QList<ColumnSource> objectColumns;
    QString logWord;
};

struct Check {
    Field field;
    QString message; // empty: the window's script-missing message
};

struct ActionRow {
    Action action;
    QString modeAlert;
    QList<ColumnSource> columns; // ServerSMTP, EmailSender, EmailRcpt, Subject (SMTPControl)
    QList<Check> checks;         // in order; the first failure wins
    QList<Field> clears;         // the action boxes ClearAlertInputs empties
};

struct EditorRow {
    QString name;
    Kind kind;
    Action action;
    QString caption;
    QString title;      // the header label
    QString titleLabel; // its name: Label10, or Label1 in the script editors
    QString objectFrame;
    QString actionFrame;
    QString cancelCaption;
    int checkIcon;            // icon of the check messages (ui::Vb), 0 for none
    QString scriptMissing;    // script editors: the empty-script message
    QStringList queryColumns; // the editor's explicit column list; empty for every column
    QList<Field> alsoClear;   // cleared beyond the kind's and the action's boxes
    QList<Field> keep;        // left alone although the action's list names them
    int widthTwips;
    int heightTwips;
};

const KindRow& kindRow(Kind kind);
const ActionRow& actionRow(Action action);
const QList<EditorRow>& editorRows();
const EditorRow* findEditorRow(const QString& name);

// Texts shared by every editor.
QString controlCharacterMessage();
QString savedMessage();
QString saveFailedMessage();
QString scriptOutsideMessage();

} // namespace alerts
