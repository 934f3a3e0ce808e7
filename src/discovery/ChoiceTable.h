#pragma once

#include <QList>
#include <QString>

namespace discovery {

// One discovery-mode dialog as a row of differences: its caption and the windows it chooses
// between.
struct ChoiceWindowRow {
    QString window;  // "FullInvSoft_Choice"
    QString owner;   // "FullInvSoft"
    QString caption; // blanks and spelling kept
    QString browser; // "FullInvSoft_Browser"
    QString scanner; // "FullInvSoft_IPBrowser", spelled per window
};

const QList<ChoiceWindowRow>& choiceWindows();
// The row of a window name; null for a name that is none.
const ChoiceWindowRow* findChoiceWindow(const QString& window);

} // namespace discovery
