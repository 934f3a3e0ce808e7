#pragma once

#include <QString>
#include <QStringList>

namespace inventory {

struct InventoryKind;

// SelectedServer.txt, the computers of a run: one name per line, written exactly as given,
// in the kind folder (which must exist).
namespace TargetList {

// Bounds of a list read back: a scanner's directory listing may have written it.
inline constexpr int kMaxLines = 100000;
inline constexpr int kMaxLineLength = 1024;

QString path(const InventoryKind& kind);
// Creates the list anew. A character that would break a line is written as a blank, so that
// each line stays one name. False when the file cannot be written whole: the list before
// stays, and `error` (errno) says why.
bool write(const InventoryKind& kind, const QStringList& names, int* error = nullptr);
// Reads the names; an empty line stays an empty name. False when the file cannot be read or
// is past the bounds.
bool read(const InventoryKind& kind, QStringList& names);

} // namespace TargetList
} // namespace inventory
