#include "platform/files/TextFile.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/PartFile.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Writes are gathered to this size; an appended file's are cut at the last line end in them,
// unless a line alone grows past kLongestHeldLine.
constexpr qsizetype kBufferSize = 1 << 16;
constexpr qsizetype kLongestHeldLine = 1 << 24;

// How long an append waits for another appender's turn (in 1 ms steps) before it goes ahead
// without one: the lock only keeps line ends tidy, and a program that holds it for long must
// not stop the console.
constexpr int kLockTries = 2000;

// How often one append follows its name to another file before it gives up: a name replaced
// under every write is no file its lines can be said to be in.
constexpr int kNameMoves = 3;

// What stands in the target's place is written only when it is a regular file.
int refusal(const struct stat& s) {
    return S_ISDIR(s.st_mode) ? EISDIR : kNotRegularFile;
}

QByteArray realFolder(const QByteArray& folder) {
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real)) return {};
    return QByteArray(real);
}

// Where a file really lives: the end of a chain of symbolic links, each link's text taken from
// the real folder the link stands in (as the kernel reads it), never by cleaning ".." as text.
// A dangling link gives the name it points at, in the real folder it points into; the result
// has no link left in it, so that writing the file keeps every link. Bytes throughout: a name
// that is not UTF-8 is written under its own bytes, never under a look-alike.
bool resolveLinks(QByteArray p, QByteArray& folder, QByteArray& name) {
    if (p.isEmpty() || p.contains('\0')) {
        errno = ENOENT;
        return false;
    }
    for (int hops = 0;; ++hops) {
        const qsizetype slash = p.lastIndexOf('/');
        name = p.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..") {
            errno = EISDIR;
            return false;
        }
        folder = realFolder(slash < 0    ? QByteArray(".")
                            : slash == 0 ? QByteArray("/")
                                         : p.left(slash));
        if (folder.isEmpty()) return false; // errno from realpath
        const QByteArray inFolder = folder.endsWith('/') ? folder : folder + '/';
        const QByteArray full = inFolder + name;
        struct stat s {};
        const bool found = ::lstat(full.constData(), &s) == 0;
        if (!found && errno != ENOENT) return false;
        if (!found || !S_ISLNK(s.st_mode)) return true;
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
        p = link.startsWith('/') ? link : inFolder + link;
    }
}

// The folder holds a new name (a rename, a new file): on the disk only once the folder is.
// Best effort: the file itself is already where it belongs, and some file systems refuse a
// folder's sync.
void syncFolder(int dir) {
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A replaced file keeps the old one's owner and group where the process may give them (a log
// shared through a group keeps the group's access), then the old mode. The owner is best
// effort: whatever refuses it (no right, a file system without owners) leaves the new file
// ours, and the group alone is tried.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Ours it stays, with our group.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// An unnamed file is given its name through /proc, as Qt's own save files are.
bool canLinkUnnamed() {
    static const bool yes = ::access("/proc/self/fd", X_OK) == 0;
    return yes;
}

// `wrote`, when given, hears of each write() that went through, with its byte count.
bool writeAll(int fd, const char* data, qint64 size,
              const std::function<void(ssize_t)>& wrote = {}) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        if (wrote) wrote(n);
        data += n;
        size -= n;
    }
    return true;
}

// A file system that gave an unnamed file yet refuses to link it in: its text goes to a named
// part file instead, as where unnamed files are refused from the start. Returns the part
// file's descriptor (held, on the disk), or -1.
int copyToNamedPart(int unnamed, int dir, const QByteArray& target, const struct stat* old,
                    QByteArray& named) {
    QByteArray made;
    const int fd = part::create(dir, target, old ? 0600 : 0666, made);
    if (fd < 0) return -1;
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
    if (!copied) {
        const int error = errno;
        ::unlinkat(dir, made.constData(), 0);
        ::close(fd);
        errno = error;
        return -1;
    }
    named = made;
    return fd;
}

// A file to read, opened only when it is a regular file: its type is looked at (links resolved
// by the file system) before any open, so a fifo's writer never sees a reader come and go and a
// device is never opened; the open itself neither follows a link put there meanwhile nor waits.
// The descriptor (blocking, close-on-exec), or -1 and errno.
int openRegularFile(const QByteArray& path) {
    QByteArray folder;
    QByteArray name;
    if (!resolveLinks(path, folder, name)) return -1;
    const int dir = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    struct stat s {};
    int fd = -1;
    if (::fstatat(dir, name.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(s.st_mode))
            fd = ::openat(dir, name.constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        else
            errno = refusal(s);
    }
    int error = errno;
    // What was opened is looked at again: something else may have taken the name meanwhile.
    if (fd >= 0 && (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode))) {
        error = S_ISREG(s.st_mode) ? errno : refusal(s);
        ::close(std::exchange(fd, -1));
    }
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::close(dir);
    errno = error;
    return fd;
}

// One append's look at the file's end and its write are one turn: two appenders never see
// each other's write half done. Programs that take no lock lose nothing but that.
class AppendTurn {
public:
    explicit AppendTurn(int fd) : m_fd(fd) {
        for (int tries = 0; tries < kLockTries; ++tries) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_held = true;
                return;
            }
            if (errno != EWOULDBLOCK) return; // a file system without locks
            const timespec pause{0, 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~AppendTurn() {
        if (m_held) ::flock(m_fd, LOCK_UN);
    }
    AppendTurn(const AppendTurn&) = delete;
    AppendTurn& operator=(const AppendTurn&) = delete;

private:
    int m_fd;
    bool m_held = false;
};

} // namespace

QString systemErrorText(int error) {
    if (error == kNotRegularFile) return QStringLiteral("Not a regular file");
    return QString::fromLocal8Bit(std::strerror(error));
}

struct TextWriter::Impl {
    int fd = -1;
    int dir = -1;    // the folder the file lives in (O_PATH)
    QByteArray name; // the file's name in it, links resolved
    bool replace = false;
    QByteArray buffer;

    // Replace:
    QByteArray part;      // the part file's name in `dir`, once it has one
    bool existed = false; // whether there was a file to keep the owner and mode of
    struct stat old {};

    // Append:
    QByteArray path;       // as given: where a user looks, followed again before each write
    bool created = false;  // made by this writer: a failure that leaves it empty removes it
    bool readable = false; // its last byte can be read
    struct Written {
        qint64 start;
        qint64 end;
    };
    QList<Written> unflushed; // where this writer's bytes since the last flush went
    qint64 ownEnd = -1;       // where this writer's last bytes end; -1 before its first
    bool midLine = false;     // its last bytes did not end a line

    ~Impl() {
        if (!part.isEmpty()) ::unlinkat(dir, part.constData(), 0);
        if (fd >= 0) ::close(fd);
        if (dir >= 0) ::close(dir);
    }

    bool locate(const QString& path);
    bool openReplace();
    bool openAppend();
    bool followName(bool& moved);
    bool append(const char* data, qint64 size);
    bool appendHere(const char* data, qint64 size);
    bool writeOwn(const char* data, qint64 size);
    void undo();
    void undoInTurn();
    QByteArray lineStart(qint64 size) const;
    bool commit();
    bool finishAppend();
};

// The folder is held from here on: every later step names the file in it, by its bytes.
bool TextWriter::Impl::locate(const QString& given) {
    path = QFile::encodeName(given);
    // Followed again at each append: a relative path stays the one named now.
    char cwd[PATH_MAX];
    if (!path.isEmpty() && !path.startsWith('/') && ::getcwd(cwd, sizeof cwd))
        path = QByteArray(cwd) + '/' + path;
    QByteArray folder;
    if (!resolveLinks(path, folder, name)) return false;
    dir = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    part::removeLeftovers(dir, folder);
    existed = ::fstatat(dir, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existed && errno != ENOENT) return false;
    if (existed && !S_ISREG(old.st_mode)) {
        errno = refusal(old);
        return false;
    }
    return true;
}

bool TextWriter::Impl::openReplace() {
    // A file that may not be written is not replaced either (a read-only file or file
    // system); errno says why.
    if (existed && ::faccessat(dir, name.constData(), W_OK, 0) != 0) return false;
    // Unreadable to others until it has the old file's mode.
    const mode_t mode = existed ? 0600 : 0666;
    bool unsupported = true;
#ifdef O_TMPFILE
    if (canLinkUnnamed()) {
        fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        unsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR);
        // Held from the start, so that it is held from the moment it has a name.
        if (fd >= 0) part::hold(fd);
    }
#endif
    if (unsupported) fd = part::create(dir, name, mode, part);
    return fd >= 0 && (!existed || keepOwnerAndMode(fd, old));
}

// Never an open that can wait: a fifo or device put in the file's place after it was looked
// at is opened without blocking, and refused.
bool TextWriter::Impl::openAppend() {
    const int flags = O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    for (int tries = 0; fd < 0 && tries < 3; ++tries) {
        created = false;
        readable = true;
        fd = ::openat(dir, name.constData(), O_RDWR | flags);
        if (fd < 0 && errno == EACCES) {
            readable = false; // a file we may write but not read
            fd = ::openat(dir, name.constData(), O_WRONLY | flags);
        }
        if (fd >= 0 || errno != ENOENT) break;
        fd = ::openat(dir, name.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
        created = fd >= 0;
        if (fd < 0 && errno != EEXIST) break; // else another made it meanwhile: open that
    }
    if (fd < 0) return false;
    struct stat s {};
    if (::fstat(fd, &s) != 0) return false;
    if (!S_ISREG(s.st_mode)) {
        errno = refusal(s);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

// The path as given is what a user looks at, not the file this writer opened: another run's
// log renamed over it, the file removed or made a link, its folder renamed or replaced. Where
// it leads elsewhere now, that file is opened (or created) as open() would, and `moved` says
// so; what stands there and is no regular file is refused unopened.
bool TextWriter::Impl::followName(bool& moved) {
    moved = false;
    QByteArray folder;
    QByteArray leaf;
    if (!resolveLinks(path, folder, leaf)) return false;
    const QByteArray full = (folder.endsWith('/') ? folder : folder + '/') + leaf;
    struct stat named {};
    struct stat held {};
    const bool found = ::lstat(full.constData(), &named) == 0;
    if (!found && errno != ENOENT) return false;
    if (fd >= 0 && ::fstat(fd, &held) != 0) return false;
    if (found && fd >= 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return true;
    if (found && !S_ISREG(named.st_mode)) {
        errno = refusal(named);
        return false;
    }
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;
    ::close(std::exchange(dir, folderFd));
    name = leaf;
    if (fd >= 0) ::close(std::exchange(fd, -1));
    // Whatever went to the other file stays there: nothing of ours is in this one yet.
    unflushed.clear();
    ownEnd = -1;
    midLine = false;
    moved = true;
    if (openAppend()) return true;
    const int error = errno;
    if (fd >= 0) ::close(std::exchange(fd, -1));
    errno = error;
    return false;
}

// What an appended text must follow so that it starts a line of its own: nothing after a line
// end (or in an empty file), the LF after a bare CR, else a whole CRLF.
QByteArray TextWriter::Impl::lineStart(qint64 size) const {
    char last = '\n';
    if (readable && size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
    if (last == '\n') return {};
    return last == '\r' ? QByteArray("\n") : QByteArray("\r\n");
}

// Each write goes where the name leads at that moment; when the name led elsewhere once the
// write was done (replaced meanwhile), the lines are written again there, so that none said
// written is in a file nobody can find. A failure takes back what this writer wrote since the
// last flush, as far as nobody wrote after it.
bool TextWriter::Impl::append(const char* data, qint64 size) {
    bool moved = false;
    if (!followName(moved)) {
        undoInTurn();
        return false;
    }
    for (int moves = 0; moves < kNameMoves; ++moves) {
        if (!appendHere(data, size)) return false;
        if (!followName(moved)) {
            undoInTurn();
            return false;
        }
        if (!moved) return true;
    }
    errno = ESTALE;
    undoInTurn();
    return false;
}

bool TextWriter::Impl::appendHere(const char* data, qint64 size) {
    const AppendTurn turn(fd);
    struct stat s {};
    if (::fstat(fd, &s) != 0) return false;
    const qint64 before = s.st_size;
    const QByteArray start = before == ownEnd && midLine ? QByteArray() : lineStart(before);
    if (!writeOwn(start.constData(), start.size()) || !writeOwn(data, size)) {
        const int error = errno;
        undo();
        errno = error;
        return false;
    }
    midLine = data[size - 1] != '\n';
    return true;
}

// With O_APPEND each write() puts its bytes at the end of the file as it then is, and leaves the
// position after them: so each write's own bytes are known, whoever appended before it.
bool TextWriter::Impl::writeOwn(const char* data, qint64 size) {
    return writeAll(fd, data, size, [this](ssize_t n) {
        const qint64 end = ::lseek(fd, 0, SEEK_CUR);
        if (end >= n) {
            if (!unflushed.isEmpty() && unflushed.last().end == end - n)
                unflushed.last().end = end;
            else
                unflushed.append({end - n, end});
        }
        ownEnd = end;
    });
}

// Takes back this writer's bytes since the last flush, from the file's end down through its own
// writes, stopping at the first byte another program wrote; a file it made and left empty goes,
// if the name still holds it. Called in the append's turn. A program that appends without the
// turn between the look at the size and the cut loses what it appended then.
void TextWriter::Impl::undo() {
    const QList<Written> ours = std::exchange(unflushed, {});
    struct stat now {};
    if (fd < 0 || ::fstat(fd, &now) != 0) return;
    qint64 cut = now.st_size;
    for (auto it = ours.crbegin(); it != ours.crend() && it->end == cut; ++it)
        cut = it->start;
    if (cut < now.st_size && ::ftruncate(fd, cut) == 0) now.st_size = cut;
    struct stat named {};
    if (created && now.st_size == 0 && now.st_nlink > 0 &&
        ::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == now.st_dev && named.st_ino == now.st_ino)
        ::unlinkat(dir, name.constData(), 0);
}

void TextWriter::Impl::undoInTurn() {
    if (fd < 0) return;
    const int error = errno;
    {
        const AppendTurn turn(fd);
        undo();
    }
    errno = error;
}

// The part file takes the target's place: on the disk first, so that a power cut leaves one
// or the other whole and a late write error is seen here; held until it has the name.
bool TextWriter::Impl::commit() {
    if (::fdatasync(fd) != 0) return false;
    if (part.isEmpty() && !part::link(fd, dir, name, part)) {
        const int copy = copyToNamedPart(fd, dir, name, existed ? &old : nullptr, part);
        if (copy < 0) return false;
        ::close(std::exchange(fd, copy));
    }
    struct stat now {};
    if (::fstatat(dir, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(now.st_mode)) {
        errno = refusal(now);
        return false;
    }
    if (::renameat(dir, part.constData(), dir, name.constData()) != 0) return false;
    part.clear(); // the file now
    syncFolder(dir);
    return true;
}

// A network file system reports a late write error at close: it is undone through a
// descriptor still ours.
bool TextWriter::Impl::finishAppend() {
    const int kept = ::dup(fd);
    const bool closed = ::close(std::exchange(fd, kept)) == 0;
    if (closed || fd < 0) return closed;
    undoInTurn();
    return false;
}

TextWriter::~TextWriter() {
    close();
}

bool TextWriter::open(const QString& path, WriteMode mode) {
    close();
    m_error = 0;
    m_errorString.clear();
    auto impl = std::make_unique<Impl>();
    impl->replace = mode == WriteMode::Replace;
    if (!impl->locate(path) || !(impl->replace ? impl->openReplace() : impl->openAppend())) {
        fail(errno);
        return false;
    }
    m_impl = impl.release();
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

void TextWriter::flushBuffer(qsizetype upTo) {
    if (upTo <= 0) return;
    const char* data = m_impl->buffer.constData();
    // What the file held before stays; the part of a line that got through goes at once.
    if (m_error == 0 &&
        !(m_impl->replace ? writeAll(m_impl->fd, data, upTo) : m_impl->append(data, upTo)))
        fail(errno);
    m_impl->buffer.remove(0, upTo);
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
    if (!m_impl || m_error != 0) return;
    QByteArray& buffer = m_impl->buffer;
    buffer += bytes;
    if (buffer.size() <= kBufferSize) return;
    qsizetype upTo = buffer.size();
    // An appended file gets whole lines, so that another appender's never lands inside one.
    if (!m_impl->replace) {
        const qsizetype lineEnd = buffer.lastIndexOf('\n');
        if (lineEnd >= 0)
            upTo = lineEnd + 1;
        else if (buffer.size() <= kLongestHeldLine)
            return;
    }
    flushBuffer(upTo);
}

bool TextWriter::flush() {
    if (!m_impl) return m_error == 0;
    flushBuffer(m_impl->buffer.size());
    if (m_error == 0 && !m_impl->replace) m_impl->unflushed.clear();
    return m_error == 0;
}

void TextWriter::writeLine(const QString& line) {
    write(line);
    write(QStringLiteral("\r\n"));
}

bool TextWriter::close() {
    if (!m_impl) return false;
    flushBuffer(m_impl->buffer.size());
    const std::unique_ptr<Impl> impl(std::exchange(m_impl, nullptr));
    if (m_error == 0 && !(impl->replace ? impl->commit() : impl->finishAppend())) fail(errno);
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

bool openForReading(QFile& file, const QString& path, int* error) {
    file.close();
    const int fd = openRegularFile(QFile::encodeName(path));
    if (error) *error = fd < 0 ? errno : 0;
    if (fd < 0) return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = EIO;
        return false;
    }
    return true;
}

bool readLines(const QString& path, QStringList& lines) {
    QFile f;
    if (!openForReading(f, path)) return false;
    const QString text = QString::fromUtf8(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }
    return true;
}

} // namespace files
