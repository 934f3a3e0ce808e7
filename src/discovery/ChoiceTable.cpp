/*
 * Holds the eight discovery-mode rows in one static list built on first use, and finds one by
 * window name with a linear search.
 */
#include "discovery/ChoiceTable.h"

namespace discovery {

namespace {

// From owner "FullInvSoft" and suffix "IPBrowser" this gives window "FullInvSoft_Choice", browser
// "FullInvSoft_Browser" and scanner "FullInvSoft_IPBrowser"; the suffix's letter case is kept as
// passed.
ChoiceWindowRow row(const char* owner, const char* caption, const char* scannerSuffix) {
    ChoiceWindowRow r;
    r.owner = QString::fromLatin1(owner);
    r.window = r.owner + QStringLiteral("_Choice");
    r.caption = QString::fromLatin1(caption);
    r.browser = r.owner + QStringLiteral("_Browser");
    r.scanner = r.owner + QLatin1Char('_') + QString::fromLatin1(scannerSuffix);
    return r;
}

} // namespace

const QList<ChoiceWindowRow>& choiceWindows() {
    // Captions and suffix spellings differ from row to row and are taken exactly as written.
    static const QList<ChoiceWindowRow> rows = {
        row("FullInvUser", " Discovery  mode", "IPbrowser"),
        row("FullInvDisk", " Discovery mode", "IPbrowser"),
        row("FullInvHardware", " Discovery mode", "IPBrowser"),
        row("FullInvSoft", " Discovery mode", "IPBrowser"),
        row("FullInvSchedJob", " Dsicovery mode", "IPBrowser"),
        row("FullInvOS", " Discovery mode", "IPBrowser"),
        row("FullInvSoftReg", " Discovery mode", "IPbrowser"),
        row("FullInvRSOP", " Discovery mode", "IPbrowser"),
    };
    return rows;
}

const ChoiceWindowRow* findChoiceWindow(const QString& window) {
    for (const ChoiceWindowRow& r : choiceWindows()) {
        if (r.window == window) return &r;
    }
    return nullptr;
}

} // namespace discovery
