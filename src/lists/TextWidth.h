#pragma once

#include <QString>
#include <QStringView>

// Widths of texts in a fixed-width file count what a reader sees as one character (a
// grapheme: an emoji, a letter with its accents), never UTF-16 units.
namespace TextWidth {

// Number of characters of the text.
int characters(QStringView text);

// The first n characters of the text; a character is never split.
QStringView leftCharacters(QStringView text, int n);

// The text on one line: every control character (CR, LF, TAB, NUL and the rest) and every
// line or paragraph separator becomes a blank. The text itself when it has none; else the
// line is made in scratch.
QStringView oneLine(QStringView text, QString& scratch);

} // namespace TextWidth
