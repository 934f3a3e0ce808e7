#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace discovery {

// One domain browser window as a row of differences.
struct BrowserWindowRow {
    QString window;          // "FullInvSoft_Browser"
    QString owner;           // "FullInvSoft"
    QString caption;         // window caption, blanks kept
    QString title;           // Label4, as shown ("&&" of the design shows one "&")
    QString folder;          // under "\Inventory\": where ServerList.txt is written
    QStringList elapsedDays; // ComboElapsed's list; its text starts at "7" in every copy
};

const QList<BrowserWindowRow>& browserWindows();
// The row of a window name; null for a name that is none.
const BrowserWindowRow* findBrowserWindow(const QString& window);

} // namespace discovery
