#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace printui {

// What one run of the printer user interface did. The pages that only show values come back
// as a title and name/value pairs; the window that asked decides how to show them.
struct PrintUiOutcome {
    enum class Kind { Failed, PrinterProperties, PrinterSettings, ServerProperties, StatusSet };

    Kind kind = Kind::Failed;
    int exitCode = 0;   // 0 done, else a Win32 error code
    QString errorText;  // Windows' text for exitCode
    QString title;
    QList<std::pair<QString, QString>> values;

    bool succeeded() const { return exitCode == 0; }
};

} // namespace printui
