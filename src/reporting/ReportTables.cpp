/*
 * Holds the reporting window's fixed tables: the menu groups and their items, the alert views with
 * their numbers and class names, and the log and alarm views. The log and alarm views carry the
 * folder, file pattern, importer class and texts each one uses. Each list is a function-local
 * static built on first call and returned by reference, so logView's pointer stays valid while the
 * program runs.
 */
#include "reporting/ReportTables.h"

namespace reporting {

// Five groups in menu order. The item captions are the very captions alertViews and logViews
// carry, such as "Service alerts" and "Socket logs".
const QList<ReportMenuGroup>& reportMenu() {
    static const QList<ReportMenuGroup> menu = {
        {QStringLiteral("Running alerts"),
         {QStringLiteral("All alerts"), QStringLiteral("Perfmon alerts"),
          QStringLiteral("Service alerts"), QStringLiteral("Process alerts"),
          QStringLiteral("Share alerts"), QStringLiteral("Printer alerts"),
          QStringLiteral("Winsock alerts")}},
        {QStringLiteral("View alarms"),
         {QStringLiteral("Perfmon alarms"), QStringLiteral("Service alarms"),
          QStringLiteral("Process alarms"), QStringLiteral("Share alarms"),
          QStringLiteral("Printer alarms"), QStringLiteral("Socket alarms")}},
        {QStringLiteral("View logs"),
         {QStringLiteral("Perfmon logs"), QStringLiteral("Service logs"),
          QStringLiteral("Process logs"), QStringLiteral("Share logs"),
          QStringLiteral("Printer logs"), QStringLiteral("Socket logs")}},
        {QStringLiteral("Exporting"),
         {QStringLiteral("Export to html"), QStringLiteral("Export to Excel"),
          QStringLiteral("Export to txt file")}},
        {QStringLiteral("Help infos"), {QStringLiteral("About WMI")}},
    };
    return menu;
}

const QList<AlertViewMember>& alertViews() {
    // Numbered 1 to 7 in menu order. All alerts has no class name (a null string); the others have
    // one each.
    static const QList<AlertViewMember> members = {
        {1, QStringLiteral("All alerts"), {}},
        {2, QStringLiteral("Perfmon alerts"), QStringLiteral("PerfCounter")},
        {3, QStringLiteral("Service alerts"), QStringLiteral("SystemService")},
        {4, QStringLiteral("Process alerts"), QStringLiteral("SystemProcess")},
        {5, QStringLiteral("Share alerts"), QStringLiteral("SystemShare")},
        {6, QStringLiteral("Printer alerts"), QStringLiteral("SystemPrinter")},
        {7, QStringLiteral("Winsock alerts"), QStringLiteral("SystemWinsock")},
    };
    return members;
}

const QList<LogViewMember>& logViews() {
    // Six log views (group 3) come first, then six alarm views (group 2), with items 1 to 6 in the
    // order of kinds. Group numbers are the groups' places in reportMenu counted from 1, so
    // logView(3, 2) is the Service log view.
    static const QList<LogViewMember> members = [] {
        const QString loaded = QStringLiteral("loaded");
        const QString Loaded = QStringLiteral("Loaded");
        const QString noLog = QStringLiteral("No log file selected!");
        const QString noFile = QStringLiteral("No file selected!");
        struct Kind {
            const char* caption; // "Perfmon", ... as the menu says it
            const char* word;    // the kind word of the agent's file names
            const char* klass;   // the importer classes' stem
        };
        // The three words differ only for Share, whose file word is ShareMS, and Socket, whose
        // files and importers say Winsock. The Socket log view matches *Winsock.log and uses
        // WinsockParserLog.
        const Kind kinds[] = {{"Perfmon", "Perfmon", "Perfmon"}, {"Service", "Service", "Service"},
                              {"Process", "Process", "Process"}, {"Share", "ShareMS", "Share"},
                              {"Printer", "Printer", "Printer"}, {"Socket", "Winsock", "Winsock"}};
        QList<LogViewMember> out;
        for (int i = 0; i < 6; ++i) {
            const Kind& k = kinds[i];
            const QString stem = QString::fromLatin1(k.klass);
            const QString word = QString::fromLatin1(k.word);
            // Every log view starts from the same texts and a false last field; the Perfmon and
            // Printer views are then changed below.
            LogViewMember log{3,
                              i + 1,
                              QString::fromLatin1(k.caption) + QStringLiteral(" logs"),
                              QStringLiteral("\\log\\"),
                              QLatin1Char('*') + word + QStringLiteral(".log"),
                              stem + QStringLiteral("ParserLog"),
                              loaded,
                              noLog,
                              noFile,
                              false};
            if (i == 0) log.loadedText.clear(); // the Perfmon log import says nothing
            if (i == 4) {                       // the Printer log's own texts
                log.failureText = noFile;
                log.clearText = QStringLiteral(" No file selected");
            }
            out.append(log);
        }
        for (int i = 0; i < 6; ++i) {
            const Kind& k = kinds[i];
            const QString stem = QString::fromLatin1(k.klass);
            const QString word = QString::fromLatin1(k.word);
            out.append({2, i + 1, QString::fromLatin1(k.caption) + QStringLiteral(" alarms"),
                        QStringLiteral("\\alarm\\"),
                        QStringLiteral("*Alarm") + word + QStringLiteral(".log"),
                        stem + QStringLiteral("Parser"), (i == 2 || i == 3) ? Loaded : loaded,
                        noLog, noFile, i <= 1});
        }
        return out;
    }();
    return members;
}

// A linear search over the twelve views. Group 1 (alerts) or any item outside 1 to 6 gives null.
const LogViewMember* logView(int group, int item) {
    for (const LogViewMember& m : logViews()) {
        if (m.group == group && m.item == item) return &m;
    }
    return nullptr;
}

} // namespace reporting
