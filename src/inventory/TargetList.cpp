#include "inventory/TargetList.h"

#include "inventory/InventoryKind.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"
#include "platform/files/TextFile.h"

#include <QFile>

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
    QFile file(path(kind));
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.size() > qint64(kMaxLines) * (kMaxLineLength + 2)) return false;
    QStringList lines;
    if (!files::readLines(file.fileName(), lines)) return false;
    if (lines.size() > kMaxLines) return false;
    for (const QString& l : lines) {
        if (l.size() > kMaxLineLength) return false;
    }
    names = lines;
    return true;
}

} // namespace inventory::TargetList
