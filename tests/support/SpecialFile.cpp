#include "support/SpecialFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray procText(int tid, const char* entry) {
    QFile f(QStringLiteral("/proc/self/task/%1/%2").arg(tid).arg(QLatin1String(entry)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Whether the thread waits in its open of a fifo for a reader: at the kernel's wait for a
// partner, in openat. An open that sleeps on its way there (wchan "0" once it runs again) does not
// count: a reader coming and going then would not be seen by it.
bool waitsForAReader(int tid) {
    const QByteArray where = procText(tid, "wchan");
    if (!where.contains("partner") && !where.contains("pipe") && !where.contains("fifo"))
        return false;
    bool number = false;
    return procText(tid, "syscall").split(' ').value(0).toLong(&number) == SYS_openat && number;
}

} // namespace

QStringList SpecialFile::kinds() {
    return {"fifo", "fifo with a writer", "device", "socket", "folder"};
}

SpecialFile::SpecialFile(const QString& folder, const QString& kind, bool throughLink,
                         const QString& name) {
    // A writer released and then left alone meets a closed fifo: EPIPE, not the end of the test.
    m_oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    QString node = folder + QLatin1Char('/') + (throughLink ? QStringLiteral("node") : name);
    m_node = QFile::encodeName(node);
    if (kind.startsWith(QLatin1String("fifo"))) {
        ::mkfifo(m_node.constData(), 0666);
    } else if (kind == QLatin1String("device")) {
        node = QStringLiteral("/dev/zero");
        m_node.clear();
    } else if (kind == QLatin1String("socket")) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_node.constData(),
                    std::min(size_t(m_node.size()), sizeof address.sun_path - 1));
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } else {
        ::mkdir(m_node.constData(), 0755);
    }
    m_path = node;
    if (throughLink) {
        m_path = folder + QLatin1Char('/') + name;
        QFile::link(node, m_path);
    }
    if (kind != QLatin1String("fifo with a writer")) return;
    const QByteArray fifo = m_node;
    m_writer = std::thread([this, fifo] {
        m_writerTid = int(::gettid());
        const int fd = ::open(fifo.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        const QByteArray line = writerLine();
        [[maybe_unused]] const ssize_t n = ::write(fd, line.constData(), size_t(line.size()));
        ::close(fd);
    });
    // The writer is in place once it is blocked in its open, waiting for a reader.
    while (m_writerTid == 0 || !waitsForAReader(m_writerTid))
        std::this_thread::yield();
}

bool SpecialFile::writerWaits() const {
    return m_writer.joinable() && waitsForAReader(m_writerTid);
}

QByteArray SpecialFile::readWriter() {
    if (!m_writer.joinable()) return {};
    const int fd = ::open(m_node.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    m_writer.join();
    QByteArray sent;
    char chunk[64];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, chunk, sizeof chunk)) > 0)
        sent.append(chunk, n);
    if (fd >= 0) ::close(fd);
    return sent;
}

SpecialFile::~SpecialFile() {
    readWriter();
    if (m_socket >= 0) ::close(m_socket);
    std::signal(SIGPIPE, m_oldPipeHandler);
}
