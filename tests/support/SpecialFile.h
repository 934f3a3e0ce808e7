#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// What may stand where a reader expects a file: a fifo (alone, or with a program blocked in its
// open to feed it), a device (/dev/zero, which never ends), a socket or a folder, named directly
// or through a symbolic link. A reader that opens the fifo even for a moment releases its
// writer, whose line is then lost (or whose write meets SIGPIPE).
class SpecialFile {
public:
    static QStringList kinds(); // "fifo", "fifo with a writer", "device", "socket", "folder"

    // Made in `folder` under `name`, or there as a link to it (the device is /dev/zero itself,
    // named only through a link); the writer of a fifo is waiting in its open once this returns.
    SpecialFile(const QString& folder, const QString& kind, bool throughLink,
                const QString& name = QStringLiteral("03062024Service.log"));
    ~SpecialFile();
    SpecialFile(const SpecialFile&) = delete;
    SpecialFile& operator=(const SpecialFile&) = delete;

    const QString& path() const { return m_path; }
    bool hasWriter() const { return m_writer.joinable(); }
    // Whether the fifo's writer still waits for its first reader.
    bool writerWaits() const;
    // Comes as the fifo's reader, lets the writer finish and gives what it sent: writerLine()
    // when no reader came and went before.
    QByteArray readWriter();
    static QByteArray writerLine() { return "SRV01\n"; }

private:
    QString m_path;
    QByteArray m_node;
    int m_socket = -1;
    std::thread m_writer;
    std::atomic<int> m_writerTid{0};
    void (*m_oldPipeHandler)(int) = nullptr;
};
