#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace reporting {

// The reporting window's side menu, in the order it is built: groups and items from 1.
struct ReportMenuGroup {
    QString caption;
    QStringList items;
};
const QList<ReportMenuGroup>& reportMenu();

// The running-alerts views (group 1): one member per item, the rules of every kind or of one.
struct AlertViewMember {
    int item;
    QString caption;
    QString systemControl; // the kind the rules are narrowed to; empty: every rule
};
const QList<AlertViewMember>& alertViews();

// The log and alarm views (groups 2 and 3): one member per kind and file kind, alike but for
// these values.
struct LogViewMember {
    int group;            // 2 "View alarms", 3 "View logs"
    int item;             // 1 to 6
    QString caption;      // the side-menu entry
    QString dialogFolder; // where the file dialog opens: "\log\" or "\alarm\"
    QString pattern;      // the dialog's preset name: "*Service.log", "*AlarmService.log"
    QString importer;     // the importer class (ImporterKinds): folder, database, columns
    QString loadedText;   // panel 2 after a good import; empty: none
    QString failureText;  // panel 4 after a failed import
    QString clearText;    // panel 4 when the table cannot be reset
    bool hourglassFirst;  // the wait pointer from before the file dialog, not after the import
};
const QList<LogViewMember>& logViews();
// The member of that side-menu entry, or null.
const LogViewMember* logView(int group, int item);

} // namespace reporting
