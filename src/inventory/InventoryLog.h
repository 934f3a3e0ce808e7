#pragma once

#include "platform/files/TextFile.h"

#include <QDate>
#include <QString>

namespace inventory {

struct InventoryKind;

// The inventory log of a window: one file per computer and day ("<server>-<mmddyyyy>
// <word>.log") or, with "Write in global file " ticked, one file per run ("Global<word>.log"),
// both in the kind folder and created anew. The run-wide file is created empty at the run's
// first computer and stays open until the run ends; each computer's lines reach it at that
// computer's end (failure()), in the file the log's name then leads to: another console's run
// of the kind replaces the log at its start, and the later lines of both runs go to that file.
// A log that cannot be created or written loses its lines and says why through failure(): a
// computer's log it would have replaced stays as it was, and the run-wide log is cut back to
// the computers written whole before.
class InventoryLog {
public:
    InventoryLog() = default;
    InventoryLog(const InventoryLog&) = delete;
    InventoryLog& operator=(const InventoryLog&) = delete;

    static QString computerLogPath(const InventoryKind& kind, const QString& server,
                                   const QDate& day);
    static QString globalLogPath(const InventoryKind& kind);

    // The opening at the start of a computer. With `global` and GlobalFile 1 the open run-wide
    // log goes on; otherwise the file is created (replacing one of that name) and, with
    // `global`, GlobalFile becomes 1.
    void open(const InventoryKind& kind, const QString& server, const QDate& day, bool global,
              int& GlobalFile);
    void writeLine(const QString& line);
    bool isOpen() const { return m_writer.isOpen(); }
    const QString& filePath() const { return m_path; }
    // The system's text of the first failure since open() (the lines so far written out to
    // find it, the run-wide log's up to here kept); empty while all is well.
    QString failure();
    void close();

private:
    files::TextWriter m_writer;
    QString m_path;
    QString m_error;
};

} // namespace inventory
