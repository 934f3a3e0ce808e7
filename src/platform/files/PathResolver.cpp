/*
 * Maps a Windows-style relative path onto a base folder, matching each component
 * case-insensitively against what exists, and checks single names that come from outside.
 */
#include "platform/files/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace files {

QString resolvePath(const QString& base, const QString& windowsPath) {
    QString current = base;
    // Trailing slashes go, but a lone "/" stays, so the join never yields a doubled separator.
    while (current.size() > 1 && current.endsWith(QLatin1Char('/')))
        current.chop(1);
    QString rel = windowsPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool exists = QFileInfo(current).isDir();
    for (const QString& part : parts) {
        QString chosen = part;
        if (exists) {
            const QString exact = current + QLatin1Char('/') + part;
            if (!QFileInfo::exists(exact)) {
                // The exact name wins. Otherwise the first entry in listing order that matches
                // without regard to case is taken, hidden entries included.
                const QStringList entries =
                    QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
                for (const QString& entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                        chosen = entry;
                        break;
                    }
                }
            }
        }
        current += QLatin1Char('/') + chosen;
        // Once a component is not an existing folder, every later one is kept as written without
        // listing anything.
        exists = exists && QFileInfo(current).isDir();
    }
    // A trailing separator of either kind in the input is kept.
    if (windowsPath.endsWith(QLatin1Char('\\')) || windowsPath.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

bool isSafeComponent(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        // Windows refuses control characters in a file name; a line break or NUL would also
        // split the records that carry the name.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace files
