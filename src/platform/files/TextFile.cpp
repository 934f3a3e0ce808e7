#include "platform/files/TextFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <climits>
#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QAtomicInt g_partSerial;

// The mark only this program's part files carry: a file without it is never ours to remove,
// whatever else its name looks like.
constexpr char kPartSuffix[] = ".vastelin-part";

// A part file is removed as stale only once it has not been written for this long: a writer in
// another pid namespace or on another machine sharing the folder looks gone to us, and its
// part file (which lives for the whole write where O_TMPFILE is refused) must not go.
constexpr qint64 kStaleAfterSeconds = 10 * 60;

// A replaced file is written beside itself and takes the old one's place only once it is
// whole and on the disk: a full disk, a failed write or a crash leaves the old file as it was.
// The name it goes by between its last write and the rename is hidden and says whose it is.
QString partPath(const QString& target) {
    const QFileInfo info(target);
    const QString serial = QStringLiteral(".%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(g_partSerial.fetchAndAddRelaxed(1)) +
                           QLatin1String(kPartSuffix);
    QString name = QStringLiteral(".") + info.fileName() + serial;
    if (QFile::encodeName(name).size() > 255) name = serial; // a long name gets no longer
    return info.absolutePath() + QLatin1Char('/') + name;
}

// A part file of ours: the number group is the process that wrote it.
const QRegularExpression& partName() {
    static const QRegularExpression re(QStringLiteral("^\\.(?:.*\\.)?(\\d{1,10})-\\d{1,10}") +
                                       QRegularExpression::escape(QLatin1String(kPartSuffix)) +
                                       QStringLiteral("$"));
    return re;
}

bool isStalePart(int folder, const QString& name, time_t now) {
    const QRegularExpressionMatch m = partName().match(name);
    if (!m.hasMatch()) return false;
    struct stat s {};
    if (::fstatat(folder, QFile::encodeName(name).constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISREG(s.st_mode) || s.st_uid != ::geteuid()) return false;
    if (now - s.st_mtime < kStaleAfterSeconds) return false;
    // A writer of this pid namespace that still runs may only be slow.
    const qint64 pid = m.captured(1).toLongLong();
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Part files a crashed writer left go when their folder is written: the folder is looked
// through at its first write and then at most once every kStaleAfterSeconds, so that a folder
// written for every computer of a run is not listed each time.
void removeStaleParts(const QString& folder) {
    static QMutex mutex;
    static QHash<QString, qint64> lastLook; // steady-clock milliseconds
    static QElapsedTimer clock;
    {
        const QMutexLocker lock(&mutex);
        if (!clock.isValid()) clock.start();
        const auto it = lastLook.constFind(folder);
        const qint64 now = clock.elapsed();
        if (it != lastLook.cend() && now - *it < kStaleAfterSeconds * 1000) return;
        lastLook.insert(folder, now);
    }
    const int dirFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    const time_t now = ::time(nullptr);
    QDirIterator it(folder, {QStringLiteral(".*") + QLatin1String(kPartSuffix)},
                    QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (isStalePart(dirFd, name, now))
            ::unlinkat(dirFd, QFile::encodeName(name).constData(), 0);
    }
    ::close(dirFd);
}

QByteArray realFolder(const QByteArray& folder) {
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real)) return {};
    return QByteArray(real);
}

// Where a file really lives: the end of a chain of symbolic links, each link's text taken from
// the real folder the link stands in (as the kernel reads it), never by cleaning ".." as text.
// A dangling link gives the name it points at, in the real folder it points into; the result
// has no link left in it, so that writing the file keeps every link.
bool resolveLinks(const QString& path, QString& target) {
    QByteArray p = QFile::encodeName(path);
    if (p.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    for (int hops = 0;; ++hops) {
        const qsizetype slash = p.lastIndexOf('/');
        const QByteArray name = p.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..") {
            errno = EISDIR;
            return false;
        }
        QByteArray folder = realFolder(slash < 0    ? QByteArray(".")
                                       : slash == 0 ? QByteArray("/")
                                                    : p.left(slash));
        if (folder.isEmpty()) return false; // errno from realpath
        if (!folder.endsWith('/')) folder += '/';
        const QByteArray full = folder + name;
        struct stat s {};
        const bool found = ::lstat(full.constData(), &s) == 0;
        if (!found && errno != ENOENT) return false;
        if (!found || !S_ISLNK(s.st_mode)) {
            target = QFile::decodeName(full);
            return true;
        }
        if (hops == 40) {
            errno = ELOOP;
            return false;
        }
        char text[PATH_MAX];
        const ssize_t n = ::readlink(full.constData(), text, sizeof text);
        if (n < 0) return false;
        if (n == 0 || size_t(n) >= sizeof text) {
            errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const QByteArray link(text, n);
        p = link.startsWith('/') ? link : folder + link;
    }
}

// The folder holds a new name (a rename, a new file): on the disk only once the folder is.
// Best effort: the file itself is already where it belongs, and some file systems refuse a
// folder's sync.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A replaced file keeps the old one's owner and group where the process may give them (a log
// shared through a group keeps the group's access), then the old mode.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM && errno != EINVAL) return false;
        // Not the owner's: the group may still be ours to give.
        if (::fchown(fd, uid_t(-1), old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
            return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// An unnamed file is given its name through /proc, as Qt's own save files are.
bool canLinkUnnamed() {
    static const bool yes = ::access("/proc/self/fd", X_OK) == 0;
    return yes;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// What an appended line must follow so that it starts a line of its own: nothing after a line
// end (or in an empty or missing file), the LF after a bare CR, else a whole CRLF.
QByteArray lineStart(const QString& path) {
    QFile probe(path);
    char last = '\n';
    if (probe.open(QIODevice::ReadOnly) && probe.size() > 0 && probe.seek(probe.size() - 1))
        probe.getChar(&last);
    if (last == '\n') return {};
    return last == '\r' ? QByteArray("\n") : QByteArray("\r\n");
}

} // namespace

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

struct TextWriter::Impl {
    int fd = -1;
    QString target; // the file written (links resolved)
    bool replace = false;
    QString part;         // Replace: the named part file, once it has a name
    bool existed = false; // Replace: whether there was a file to keep the owner and mode of
    struct stat old {};
    qint64 keptSize = 0;  // Append: what a failure cuts the file back to
    QByteArray lineStart; // Append: written before the first text
    QByteArray buffer;

    bool cutBack() const { return ::ftruncate(fd, keptSize) == 0; }
};

namespace {

// A file system that gave an unnamed file yet refuses to link it in: its text goes to a named
// part file instead, as where unnamed files are refused from the start.
bool copyToNamedPart(int unnamed, const QString& target, const struct stat* old, QString& named) {
    const QString part = partPath(target);
    const int fd = ::open(QFile::encodeName(part).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
    if (fd < 0) return false;
    bool copied = !old || keepOwnerAndMode(fd, *old);
    char chunk[1 << 16];
    for (off_t at = 0; copied;) {
        const ssize_t n = ::pread(unnamed, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        copied = writeAll(fd, chunk, n);
        at += n;
    }
    if (copied) copied = ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!copied) {
        ::unlink(QFile::encodeName(part).constData());
        errno = error;
        return false;
    }
    named = part;
    return true;
}

} // namespace

TextWriter::~TextWriter() {
    close();
}

bool TextWriter::open(const QString& path, WriteMode mode) {
    close();
    m_error = 0;
    m_errorString.clear();
    auto* impl = new Impl;
    impl->replace = mode == WriteMode::Replace;
    bool opened = false;
    if (resolveLinks(path, impl->target)) {
        const QString folder = QFileInfo(impl->target).absolutePath();
        const QByteArray name = QFile::encodeName(impl->target);
        removeStaleParts(folder);
        struct stat& old = impl->old;
        const bool exists = ::stat(name.constData(), &old) == 0;
        impl->existed = exists;
        if (!impl->replace) {
            impl->lineStart = lineStart(impl->target);
            impl->fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            struct stat now {};
            opened = impl->fd >= 0 && ::fstat(impl->fd, &now) == 0;
            impl->keptSize = now.st_size;
        } else if (exists && S_ISDIR(old.st_mode)) {
            errno = EISDIR;
        } else if (exists && ::access(name.constData(), W_OK) != 0) {
            // A file that may not be written is not replaced either (a read-only file, folder
            // or file system); errno says why.
        } else {
            // Unreadable to others until it has the old file's mode.
            const mode_t created = exists ? 0600 : 0666;
            bool unsupported = true;
#ifdef O_TMPFILE
            if (canLinkUnnamed()) {
                impl->fd = ::open(QFile::encodeName(folder).constData(),
                                  O_TMPFILE | O_RDWR | O_CLOEXEC, created);
                unsupported = impl->fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR);
            }
#endif
            if (unsupported) {
                impl->part = partPath(impl->target);
                impl->fd = ::open(QFile::encodeName(impl->part).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, created);
                if (impl->fd < 0) impl->part.clear(); // not ours to remove
            }
            opened = impl->fd >= 0 && (!exists || keepOwnerAndMode(impl->fd, old));
        }
    }
    if (!opened) {
        fail(errno);
        if (impl->fd >= 0) ::close(impl->fd);
        if (!impl->part.isEmpty()) QFile::remove(impl->part);
        delete impl;
        return false;
    }
    m_impl = impl;
    return true;
}

bool TextWriter::isOpen() const {
    return m_impl != nullptr;
}

void TextWriter::fail(int error) {
    if (m_error != 0) return;
    m_error = error != 0 ? error : EIO;
    m_errorString = systemErrorText(m_error);
}

void TextWriter::flushBuffer() {
    if (m_impl->buffer.isEmpty()) return;
    if (m_error == 0 && !writeAll(m_impl->fd, m_impl->buffer.constData(), m_impl->buffer.size())) {
        fail(errno);
        // What the file held before stays; the part of a line that got through goes at once.
        if (!m_impl->replace) m_impl->cutBack();
    }
    m_impl->buffer.clear();
}

void TextWriter::write(const QString& text) {
    if (!m_impl) return;
    QByteArray bytes = text.toUtf8();
    // No file the system writes holds a NUL: one that reaches this point (an export cell, a
    // text from the network) is written as U+FFFD, which is how readers show it anyway.
    if (bytes.contains('\0')) bytes.replace('\0', QByteArrayView("\xEF\xBF\xBD"));
    writeBytes(bytes);
}

void TextWriter::writeBytes(const QByteArray& bytes) {
    if (!m_impl) return;
    if (!m_impl->lineStart.isEmpty()) m_impl->buffer += std::exchange(m_impl->lineStart, {});
    m_impl->buffer += bytes;
    if (m_impl->buffer.size() > (1 << 16)) flushBuffer();
}

bool TextWriter::flush() {
    if (!m_impl) return m_error == 0;
    flushBuffer();
    struct stat now {};
    if (m_error == 0 && !m_impl->replace && ::fstat(m_impl->fd, &now) == 0)
        m_impl->keptSize = now.st_size;
    return m_error == 0;
}

void TextWriter::writeLine(const QString& line) {
    write(line);
    write(QStringLiteral("\r\n"));
}

bool TextWriter::close() {
    if (!m_impl) return false;
    flushBuffer();
    Impl* impl = m_impl;
    m_impl = nullptr;
    if (impl->replace) {
        // On the disk before it takes the old one's place: a power cut leaves one or the
        // other whole, and a late write error is seen here.
        if (m_error == 0 && ::fdatasync(impl->fd) != 0) fail(errno);
        if (m_error == 0 && impl->part.isEmpty()) {
            const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(impl->fd);
            const QString part = partPath(impl->target);
            if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD,
                         QFile::encodeName(part).constData(), AT_SYMLINK_FOLLOW) == 0)
                impl->part = part;
            else if (!copyToNamedPart(impl->fd, impl->target, impl->existed ? &impl->old : nullptr,
                                      impl->part))
                fail(errno);
        }
    }
    if (::close(impl->fd) != 0) fail(errno);
    if (impl->replace) {
        if (m_error == 0 && std::rename(QFile::encodeName(impl->part).constData(),
                                        QFile::encodeName(impl->target).constData()) != 0)
            fail(errno);
        if (m_error != 0 && !impl->part.isEmpty()) QFile::remove(impl->part);
        if (m_error == 0) syncFolder(QFileInfo(impl->target).absolutePath());
    } else if (m_error != 0) {
        QFile::resize(impl->target, impl->keptSize);
    }
    delete impl;
    return m_error == 0;
}

bool writeLines(const QString& path, const QStringList& lines, WriteMode mode, int* error) {
    TextWriter w;
    bool written = w.open(path, mode);
    if (written) {
        for (const QString& line : lines)
            w.writeLine(line);
        written = w.close();
    }
    if (error) *error = w.errorCode();
    return written;
}

bool appendLine(const QString& path, const QString& line) {
    return writeLines(path, {line}, WriteMode::Append);
}

bool replaceWithBytes(const QString& path, const QByteArray& bytes, int* error) {
    TextWriter w;
    bool written = w.open(path, WriteMode::Replace);
    if (written) {
        w.writeBytes(bytes);
        written = w.close();
    }
    if (error) *error = w.errorCode();
    return written;
}

bool readLines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }
    return true;
}

} // namespace files
