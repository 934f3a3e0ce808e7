#include "lists/TextWidth.h"

#include "platform/files/RecordField.h"

#include <QTextBoundaryFinder>

namespace TextWidth {

namespace {

// Below U+0300 every UTF-16 unit is a character of its own (but for CR LF, which only
// matters before oneLine() has run).
bool plain(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x300) return false;
    }
    return true;
}

} // namespace

int characters(QStringView text) {
    if (plain(text)) return int(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    int n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

QStringView leftCharacters(QStringView text, int n) {
    if (n <= 0) return text.left(0);
    if (text.size() <= n || plain(text)) return text.left(n);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

QStringView oneLine(QStringView text, QString& scratch) {
    for (const QChar c : text) {
        // Below the blank, DEL and the C1 block, and the two separators are all there is.
        if ((c.unicode() < 0x20 || c.unicode() >= 0x7F) && files::breaksRecord(c)) {
            scratch = files::recordField(text.toString(), QLatin1Char(' '));
            return scratch;
        }
    }
    return text;
}

} // namespace TextWidth
