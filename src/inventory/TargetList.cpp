/*
 * Saves and reloads a run's computer names as a text file in the kind's folder, one name per line.
 * write puts each name on a single line and replaces the whole file. read first checks the file's
 * size without opening it, then checks the line count and each line's length. Only after every
 * check passes does it hand the lines to the caller, so on any failure the caller's list is left
 * unchanged.
 */
#include "inventory/TargetList.h"

#include "inventory/InventoryKind.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace inventory::TargetList {

QString path(const InventoryKind& kind) {
    return files::programPath(kind.kindFolderPath() + QStringLiteral("SelectedServer.txt"));
}

bool write(const InventoryKind& kind, const QStringList& names, int* error) {
    QStringList lines;
    lines.reserve(names.size());
    for (const QString& n : names)
        lines << files::recordField(n, QLatin1Char(' '));
    return files::writeLines(path(kind), lines, files::WriteMode::Replace, error);
}

bool read(const InventoryKind& kind, QStringList& names) {
    const QString file = path(kind);
    // Looked at, not opened: readLines opens it, and only a regular file.
    if (QFileInfo(file).size() > qint64(kMaxLines) * (kMaxLineLength + 2)) return false;
    QStringList lines;
    if (!files::readLines(file, lines)) return false;
    // The size check lets through a file of many short lines, so the count is checked again after
    // reading. The size ceiling is 100000 lines of at most 1024 characters plus two for a line
    // end: 102,600,000 bytes.
    if (lines.size() > kMaxLines) return false;
    for (const QString& l : lines) {
        if (l.size() > kMaxLineLength) return false;
    }
    names = lines;
    return true;
}

} // namespace inventory::TargetList
