#pragma once

#include <QString>

#include <functional>

namespace db {

// Folding a local database's write-ahead log back into its file, away from the caller's thread.
namespace LogFold {

// Copies every commit of the log into the file and empties the log, on a connection of its own
// in a worker thread; `turn` is called on the caller's thread every few milliseconds until that
// is done, so a window can paint meanwhile. The fold writes every page the log holds and syncs
// the disk twice: after a run of thousands of rows, far longer than a window may stand still.
// A lock another connection holds is waited for up to the busy timeout. True when the log was
// emptied (or the file has none); false with SQLite's text in `failure` otherwise.
bool fold(const QString& path, const std::function<void()>& turn, QString* failure = nullptr);

} // namespace LogFold
} // namespace db
